// WRITE ALIGNMENT: every sequence of the workspace into one file of an alignment format.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "alignment/alignment.h"
#include "alignment/format_table.h"
#include "alignment/sequence_records.h"
#include "common/shown_text.h"
#include "editor/dialogue.h"
#include "editor/new_sequence_placement.h"
#include "editor/screen.h"
#include "files/alignment_import.h"
#include "files/files_commands.h"
#include "files/rescue_file.h"
#include "platform/file_names.h"
#include "savefile/replacement_file.h"

namespace koru {

namespace {

constexpr std::size_t FileNameLength = 79;
constexpr std::size_t RowWidth = 80;

// The file to write: the offered one kept with RET, a new name, or nothing when the user gives
// up (an empty answer without an offer, a single blank with one).
std::string askFileName(Editor& editor) {
  Console& console = editor.console;
  openPrompt(editor);
  if (editor.alignmentFile.empty()) {
    console.write("WRITE ALIGNMENT ... What is the name of the file?    ....   <RET> to abort");
    openAnswerRow(editor);
    return readFileName(editor, FileNameLength);
  }
  const std::string offer = "WRITE ALIGNMENT: file = ";
  console.write(offer + shownEnd(shownFileName(editor.alignmentFile), RowWidth - offer.size()));
  console.goTo(1, 2);
  console.clearToLineEnd();
  console.write(" ENTER NEW NAME         or   <RET> to keep        or   <SPACE><RET>   to abort");
  const uint8_t firstKey = editor.keyboard.readKey();
  openAnswerRow(editor);
  const std::string answer = readFileName(editor, FileNameLength, firstKey);
  if (answer.empty()) return editor.alignmentFile;
  if (answer == " ") return {};
  return answer;
}

// The format the name's extension gives, or the one the user picks; nothing when none is picked.
std::optional<alignment::Format> chooseFormat(Editor& editor, const std::string& name) {
  if (const auto format = alignment::formatForFileName(name)) return format;
  std::string question = "Which format?";
  for (const alignment::FormatRow& row : alignment::formatTable())
    if (row.letter != 0) question += std::string("  ") + row.letter + " " + std::string(row.name);
  openPrompt(editor);
  editor.console.write(question);
  openAnswerRow(editor);
  const uint8_t answer = readAnswerLetter(editor);
  for (const alignment::FormatRow& row : alignment::formatTable())
    if (row.letter != 0 && answer == static_cast<uint8_t>(row.letter)) return row.format;
  return std::nullopt;
}

bool sameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  return std::filesystem::equivalent(a, b, error);
}

// The file the workspace holds only part of, when `name` is that file.
const PartialImport* partialImportOf(const Editor& editor, const std::string& name) {
  for (const PartialImport& partial : editor.partialImports)
    if (sameFile(partial.path, name)) return &partial;
  return nullptr;
}

// Whether the file may be written over: a file read only in part asks, naming what it would
// lose; another file that exists asks as SAVE does; the offered file, or a new one, does not.
bool mayWriteOver(Editor& editor, const std::string& name) {
  if (const PartialImport* partial = partialImportOf(editor, name)) {
    std::string question =
        aboutFile(name, " holds " + partial->lost + " not read here; write over it?  Y writes");
    if (question.size() > RowWidth)
      question = "Overwrite? " + partial->lost + " were not read.  Y writes";
    return askYes(editor, question.substr(0, RowWidth));
  }
  std::error_code error;
  if (!std::filesystem::exists(name, error) || sameFile(name, editor.alignmentFile)) return true;
  showMessage(editor, "**  THE  FILE ALREADY EXISTS  **");
  return askYes(editor, "Do you want to overwrite it?");
}

// One line for what the format forced.
std::string changesLine(const std::vector<std::string>& changes) {
  if (changes.size() == 1) return changes.front();
  return std::to_string(changes.size()) + " changes, the first: " + changes.front();
}

}  // namespace

void writeAlignmentFile(Editor& editor) {
  const SequenceTable& table = editor.table;
  if (isLoneEmptySequence(table)) {
    showMessage(editor, "There's nothing to write.");
    return;
  }
  const std::string name = askFileName(editor);
  if (name.empty()) {
    showStatus(editor);
    return;
  }
  std::error_code error;
  if (std::filesystem::is_directory(name, error)) {
    showMessage(editor, aboutFile(name, " is a directory; nothing was written"));
    return;
  }
  const std::optional<alignment::Format> format = chooseFormat(editor, name);
  showStatus(editor);
  if (!format) return;

  std::vector<alignment::Record> records;
  for (int slot = 1; slot <= table.count; ++slot)
    records.push_back(alignment::exportRecord(table[slot]));
  const alignment::WriteResult written = alignment::writeAlignment(*format, std::move(records));

  // The new file is written beside the old one, so the old one's space is not counted.
  if (!enoughDiskSpace(editor, name, static_cast<double>(written.bytes.size()))) {
    showMessage(editor, "There is not enough disk space .....WRITE ALIGNMENT ABORTED");
    return;
  }
  if (!mayWriteOver(editor, name)) return;

  const bool existed = std::filesystem::exists(name, error);
  ReplacementFile file;
  errno = 0;
  if (!file.open(name)) {
    const std::string reason = errno != 0 ? std::string(": ") + std::strerror(errno) : "";
    showMessage(editor, aboutFile(name, " cannot be written" + reason + "; nothing was written"));
    return;
  }
  openPrompt(editor);
  editor.console.write("WRITING");
  const auto* bytes = reinterpret_cast<const uint8_t*>(written.bytes.data());
  if (!file.write(std::span(bytes, written.bytes.size())) || !file.commit()) {
    file.discard();
    showMessage(editor, aboutFile(name, existed ? ": I/O error on write; the file is as it was"
                                                : ": I/O error on write; nothing was written"));
    return;
  }

  editor.alignmentFile = fullPath(name);
  std::erase_if(editor.partialImports,
                [&](const PartialImport& partial) { return sameFile(partial.path, name); });
  if (!written.changes.empty()) {
    showMessage(editor, changesLine(written.changes));
    return;
  }
  // A FASTA rescue read in this run holds names and residues, which the file now keeps whole.
  const std::vector<std::string> removed =
      std::filesystem::is_regular_file(name, error)
          ? removeSavedRescues(editor, name, KeptRescues::FastaOnly)
          : std::vector<std::string>{};
  if (removed.empty()) {
    showStatus(editor);
  } else {
    showMessage(editor, rescuesRemovedLine("Written", removed));
  }
}

}  // namespace koru
