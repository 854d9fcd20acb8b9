// RESTORE: the sequences of a save file, added behind those of the workspace.
#include "files/restore_workspace.h"

#include <memory>
#include <string>
#include <vector>

#include "editor/dialogue.h"
#include "editor/new_sequence_placement.h"
#include "editor/screen.h"
#include "files/files_commands.h"
#include "files/rescue_file.h"
#include "files/workspace_image.h"
#include "savefile/save_file.h"

namespace koru {

namespace {

constexpr std::size_t FileNameLength = 79;
constexpr int FileNameTries = 3;
constexpr std::string_view NotASavedFile =
    "I/O error, is the file really a Saved file?     Operation Aborted.";
constexpr std::string_view TooManySequences = "There are too many sequences to restore that file";

// Asks for the file until one opens, three tries at most; its name goes to `name`. False when the
// user gives up or the tries run out; the message has been shown then.
bool openSavedFile(Editor& editor, FileSource& file, std::string& name) {
  Console& console = editor.console;
  for (int tries = 1;; ++tries) {
    openPrompt(editor);
    console.write("RESTORE ... What is the name of the Saved file?    ....   <RET> to abort");
    openAnswerRow(editor);
    name = readFileName(editor, FileNameLength);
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

}  // namespace

bool readSavedWorkspace(Editor& editor, ByteSource& file, SavedWorkspace& saved) {
  const SequenceTable& table = editor.table;
  auto fail = [&saved](SaveFileError error, std::string_view message) {
    saved.error = error;
    saved.message = message;
    saved.records.clear();
    return false;
  };
  const SaveFileError magic = readSaveMagic(file);
  if (magic == SaveFileError::NotSaveFile)
    return fail(magic,
                "WARNING: That file's format is not correct! If possible, resave it immediately");
  if (magic != SaveFileError::None) return fail(magic, {});  // an empty file
  int count = 0;
  switch (const SaveFileError error = readSaveCount(file, count)) {
    case SaveFileError::None:
      break;
    case SaveFileError::NoSequences:
      return fail(error, NotASavedFile);
    case SaveFileError::TooManySequences:
      return fail(error, TooManySequences);
    default:  // the count cannot be read
      return fail(error, {});
  }
  // A workspace of one empty sequence is replaced by what the file holds.
  if (count > roomForNewSequences(table)) return fail(SaveFileError::None, TooManySequences);

  if (!enoughMemory(editor, count - 1))
    return fail(SaveFileError::None, "There's not enough memory to restore that  file.");
  for (int i = 0; i < count; ++i) {
    if (!enoughMemory(editor, 1))
      return fail(SaveFileError::None, "NOT enough memory .... ABORTING");
    auto record = std::make_unique<SequenceRecord>();
    if (const SaveFileError error = readSaveRecord(file, *record); error != SaveFileError::None)
      return fail(error, NotASavedFile);
    saved.records.push_back(std::move(record));
  }
  return true;
}

void addRestoredSequences(Editor& editor, std::vector<std::unique_ptr<SequenceRecord>> records) {
  editor.state.currentSequence =
      insertSequences(editor.table, editor.table.count + 1, std::move(records));
}

void restoreWorkspace(Editor& editor) {
  FileSource file;
  std::string name;
  if (!openSavedFile(editor, file, name)) return;
  SavedWorkspace saved;
  if (!readSavedWorkspace(editor, file, saved)) {
    if (saved.message.empty()) {
      showStatus(editor);
    } else {
      showMessage(editor, saved.message);
    }
    return;
  }
  if (!file.close()) {
    showMessage(editor, "I/O error on file close.  Command aborted.");
    return;
  }
  // Nothing is lost when the workspace was kept before, or only an empty sequence is replaced.
  const bool keepsAll = isLoneEmptySequence(editor.table) || !workspaceChanged(editor);
  addRestoredSequences(editor, std::move(saved.records));
  redrawAll(editor, RedrawMode::Reset);  // the layout for the new count, from position 1
  updateStatusNumbers(editor);
  if (keepsAll) markWorkspaceKept(editor);
  addFileMode(editor, name);
  rememberRestoredRescue(editor, name);
}

}  // namespace koru
