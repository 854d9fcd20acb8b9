// GET: fetches one named sequence of a database into the workspace as a new sequence.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "database/database_commands.h"
#include "database/database_dialogue.h"
#include "database/database_files.h"
#include "database/index_line.h"
#include "database/index_reader.h"
#include "database/pack_marker.h"
#include "database/sequence_data.h"
#include "editor/dialogue.h"
#include "editor/new_sequence_placement.h"
#include "editor/screen.h"
#include "platform/unique_fd.h"

namespace koru {

namespace {

// The name as a full path, with "." and ".." resolved as the file system resolves them.
std::string fullPath(const std::string& name) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(name, error);
  if (error) return name;
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(absolute, error);
  return error ? absolute.string() : resolved.string();
}

// Asks for the database, offering the one of the last GET. False when the user gave up.
bool chooseDatabase(Editor& editor) {
  if (editor.getDatabase.empty()) {
    const std::string answer = askDatabaseName(editor, "GET");
    if (answer.empty()) return false;
    editor.getDatabase = fullPath(answer);
    showStatus(editor);
    return true;
  }
  const std::string answer = offerDatabaseName(editor, "GET", editor.getDatabase);
  if (answer == " ") return false;
  if (!answer.empty()) editor.getDatabase = fullPath(answer);
  return true;
}

// db.sin with db.sqn, else db.ind with db itself.
std::optional<DatabasePaths> findDatabaseFiles(const std::string& base) {
  if (fileExists(base + ".sin") && fileExists(base + ".sqn"))
    return DatabasePaths{base + ".sqn", base + ".sin"};
  if (fileExists(base + ".ind") && fileExists(base)) return DatabasePaths{base, base + ".ind"};
  return std::nullopt;
}

// The starting position in a stored sequence too long to fetch whole; nothing when the user gave
// up.
std::optional<uint64_t> askStartingPosition(Editor& editor) {
  openPrompt(editor);
  editor.console.write(
      "Sequence is longer than maximum, specify starting position?     <RET> to abort");
  for (;;) {
    openAnswerRow(editor);
    const std::string answer = readLine(editor, 15);
    if (answer.empty()) return std::nullopt;
    if (const auto position = parseInteger(answer))
      return *position < 1 ? 1 : static_cast<uint64_t>(*position);
  }
}

void showReadFault(Editor& editor, DataFault fault) {
  showMessage(editor, fault == DataFault::TooShort
                          ? "Sorry, the data file ends before that sequence does."
                          : "Sorry, the database could not be read.");
}

// Looks `name` up in the index and reads its residues into `record`. False when nothing was
// fetched; the user has been told why, where there is something to tell.
bool fetchSequence(Editor& editor, const DatabasePaths& files, const std::string& name,
                   SequenceRecord& record) {
  if (!settleDatabase(files)) {
    showReadFault(editor, DataFault::Unreadable);
    return false;
  }
  IndexReader index(files.index);
  const UniqueFd data = openRegularForReading(files.data);
  if (!index.isOpen() || !data.valid()) {
    showReadFault(editor, DataFault::Unreadable);
    return false;
  }
  std::string_view line;
  const bool found = findEntry(index, name, line);
  if (index.failed()) {
    showReadFault(editor, DataFault::Unreadable);
    return false;
  }
  if (!found) {
    showMessage(editor, "Sorry, that sequence could not be found.");
    return false;
  }
  const auto entry = parseEntry(line);
  if (!entry) {
    showMessage(editor, "Sorry, the index entry of that sequence is damaged.");
    return false;
  }

  uint64_t first = 1;
  uint64_t count = entry->length;
  const auto lengthLimit = static_cast<uint64_t>(editor.limits.length);
  if (entry->length > lengthLimit) {
    const auto start = askStartingPosition(editor);
    if (!start) return false;
    if (*start >= entry->length) {
      showMessage(editor, "The sequence is not  that long !!!!");
      return false;
    }
    first = *start;
    // A longer sequence is fetched from a starting position, one short of the limit at most.
    count = std::min(entry->length - first + 1, lengthLimit - 1);
  }

  setLength(record, static_cast<int>(count + 1));
  const DataFault fault = readSequenceData(index, data.get(), *entry, first,
                                           std::span(record.residues.data() + 1, count));
  if (fault != DataFault::None) {
    showReadFault(editor, fault);
    return false;
  }
  record.type = sequenceTypeForState(entry->state);
  record.name = name;
  return true;
}

}  // namespace

void getSequence(Editor& editor) {
  if (!enoughMemory(editor, 1)) {
    showMessage(editor, "Sorry, there's not enough memory to hold another sequence.");
    return;
  }
  if (editor.table.count >= editor.limits.sequences) {
    showMessage(editor, "Sorry, the maximum number of sequences allowed is " +
                            std::to_string(editor.limits.sequences));
    return;
  }
  if (!chooseDatabase(editor)) return;
  const auto files = findDatabaseFiles(editor.getDatabase);
  if (!files) {
    showMessage(editor, "The Database " + editor.getDatabase + " Does Not Exist !");
    editor.getDatabase.clear();
    return;
  }

  openPrompt(editor);
  editor.console.write("GET what sequence?   .......   <RET> to abort");
  openAnswerRow(editor);
  const std::string name = readLine(editor, MaxNameLength);
  if (name.empty()) return;

  openPrompt(editor);
  editor.console.write("GETTING ");
  editor.console.write(name);
  auto record = std::make_unique<SequenceRecord>();
  if (!fetchSequence(editor, *files, name, *record)) {
    // A lone empty sequence gave its place to the new one and comes back as a fresh empty one.
    if (isLoneEmptySequence(editor.table))
      editor.table.slots[1] = std::make_unique<SequenceRecord>();
    return;
  }
  placeNewSequence(editor, std::move(record),
                   "INPUT...Insert or Append? I inserts, A appends  anything else ignores");
}

}  // namespace koru
