// RESTORE: the sequences of a save file, added behind those of the workspace.
#include <memory>
#include <string>
#include <vector>

#include "editor/dialogue.h"
#include "editor/screen.h"
#include "files/files_commands.h"
#include "savefile/save_file.h"

namespace koru {

namespace {

constexpr std::size_t FileNameLength = 79;
constexpr int FileNameTries = 3;
constexpr std::string_view NotASavedFile =
    "I/O error, is the file really a Saved file?     Operation Aborted.";

// Asks for the file until one opens, three tries at most. False when the user gives up or the
// tries run out; the message has been shown then.
bool openSavedFile(Editor& editor, FileSource& file) {
  Console& console = editor.console;
  for (int tries = 1;; ++tries) {
    openPrompt(editor);
    console.write("RESTORE ... What is the name of the Saved file?    ....   <RET> to abort");
    openAnswerRow(editor);
    const std::string name = readLine(editor, FileNameLength);
    if (name.empty()) {
      showStatus(editor);
      return false;
    }
    if (file.open(name)) return true;
    showMessage(editor, "**  FILE NOT FOUND   **");
    if (tries == FileNameTries) {
      showMessage(editor,
                  "** Look you've had three tries now and you haven't hit one yet. I quit !!!");
      return false;
    }
  }
}

// Reads every record into new records of its own. Nothing of the workspace is touched, so a
// failure part way leaves it exactly as it was. False with the message shown on a failure.
bool readRecords(Editor& editor, FileSource& file, int count,
                 std::vector<std::unique_ptr<SequenceRecord>>& records) {
  if (!enoughMemory(editor, count - 1)) {
    showMessage(editor, "There's not enough memory to restore that  file.");
    return false;
  }
  for (int i = 0; i < count; ++i) {
    if (!enoughMemory(editor, 1)) {
      showMessage(editor, "NOT enough memory .... ABORTING");
      return false;
    }
    auto record = std::make_unique<SequenceRecord>();
    if (readSaveRecord(file, *record) != SaveFileError::None) {
      showMessage(editor, NotASavedFile);
      return false;
    }
    records.push_back(std::move(record));
  }
  return true;
}

}  // namespace

void restoreWorkspace(Editor& editor) {
  SequenceTable& table = editor.table;
  FileSource file;
  if (!openSavedFile(editor, file)) return;

  switch (readSaveMagic(file)) {
    case SaveFileError::None:
      break;
    case SaveFileError::NotSaveFile:
      showMessage(editor,
                  "WARNING: That file's format is not correct! If possible, resave it immediately");
      return;
    default:  // an empty file
      showStatus(editor);
      return;
  }
  int count = 0;
  switch (readSaveCount(file, count)) {
    case SaveFileError::None:
      break;
    case SaveFileError::NoSequences:
      showMessage(editor, NotASavedFile);
      return;
    case SaveFileError::TooManySequences:
      showMessage(editor, "There are too many sequences to restore that file");
      return;
    default:  // the count cannot be read
      showStatus(editor);
      return;
  }
  // A workspace of one empty sequence is replaced by what the file holds.
  const bool replaceable = table.count == 1 && table[1].length == 1;
  if (table.count + count > MaxSequences && !replaceable) {
    showMessage(editor, "There are too many sequences to restore that file");
    return;
  }

  std::vector<std::unique_ptr<SequenceRecord>> records;
  if (!readRecords(editor, file, count, records)) return;
  if (!file.close()) {
    showMessage(editor, "I/O error on file close.  Command aborted.");
    return;
  }

  if (replaceable) {
    table.slots[1].reset();
    table.count = 0;
  }
  const int first = table.count + 1;
  for (auto& record : records)
    table.slots[static_cast<std::size_t>(++table.count)] = std::move(record);
  editor.state.currentSequence = first;
  redrawAll(editor, RedrawMode::Reset);  // the layout for the new count, from position 1
  updateStatusNumbers(editor);
}

}  // namespace koru
