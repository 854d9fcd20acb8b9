// SAVE: every sequence of the workspace, with all its fields, into one save file.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/grouped_number.h"
#include "editor/dialogue.h"
#include "editor/screen.h"
#include "files/files_commands.h"
#include "files/rescue_file.h"
#include "files/workspace_image.h"
#include "platform/file_names.h"
#include "platform/regular_file.h"
#include "savefile/replacement_file.h"
#include "savefile/save_file.h"

namespace koru {

namespace {

constexpr std::size_t FileNameLength = 79;

// Row 2: the bright '>' mark, then the rest of the row cleared in normal intensity.
void openBrightAnswerRow(Editor& editor) {
  Console& console = editor.console;
  console.goTo(1, 2);
  console.setHighIntensity();
  console.write('>');
  console.setLowIntensity();
  console.clearToLineEnd();
}

// Whether SAVE would write over something: a file that can be read, or a pipe or a device.
bool fileExists(const std::string& name) {
  int descriptor = -1;
  const RegularFileStatus status = openRegularFile(name, descriptor);
  if (descriptor >= 0) ::close(descriptor);
  return status == RegularFileStatus::Opened ||
         (status == RegularFileStatus::NotRegular && !std::filesystem::is_directory(name));
}

}  // namespace

void saveWorkspace(Editor& editor) {
  Console& console = editor.console;
  if (editor.table.count == 0) {
    showMessage(editor, "There's nothing to save.");
    return;
  }
  // The converters, and KORU in a session of the save file's limits, read no more than that.
  const std::vector<const SequenceRecord*> records = recordsOf(editor.table);
  if (!fitsSaveFile(records)) {
    showMessage(editor, "Too big to save (" + std::to_string(MaxSequences) + " sequences of " +
                            groupedNumber(MaxLength) + "); WRITE ALIGNMENT (Alt-X) keeps it all.");
    return;
  }
  openPrompt(editor);
  console.write("SAVE ... What is the name of the saved file?    ....   <RET> to abort");
  openBrightAnswerRow(editor);
  const std::string name = readFileName(editor, FileNameLength);
  if (name.empty()) {
    showStatus(editor);
    return;
  }

  // The new file is written beside the old one, so the old one's space is not counted.
  if (!enoughDiskSpace(editor, name, static_cast<double>(saveFileSize(records)))) {
    showMessage(editor, "There is not enough disk space .....SAVE ABORTED");
    return;
  }
  if (fileExists(name)) {
    showMessage(editor, "**  THE  FILE ALREADY EXISTS  **");
    openPrompt(editor);
    console.write("Do you want to overwrite it?");
    openBrightAnswerRow(editor);
    const uint8_t answer = readAnswerLetter(editor);
    showStatus(editor);
    if (answer != 'Y') return;
  }

  // The old file stays whole until the new one is: it is replaced only once every byte is on
  // the disk, and a failure leaves nothing behind.
  ReplacementFile file;
  if (!file.open(name)) {
    showMessage(editor, "**   I/O ERROR   **");
    return;
  }
  openPrompt(editor);
  console.write("SAVING");
  if (!writeSaveFile(file, records)) {
    file.discard();
    showMessage(editor, "**  I/O  ERROR ON WRITE TO SAVE FILE ... save aborted  **");
    return;
  }
  if (!file.commit()) {
    showMessage(editor,
                "Notice an I/O error occured during save. You should probably retry saving.");
    return;
  }
  std::error_code error;
  if (!std::filesystem::is_regular_file(name, error)) {  // /dev/null keeps nothing
    showStatus(editor);
    return;
  }
  markWorkspaceKept(editor);
  takeFileMode(editor, name);
  // A rescue restored in this run has done its work once its workspace is in a file of its own.
  const std::vector<std::string> removed = removeSavedRescues(editor, name);
  if (removed.empty()) {
    showStatus(editor);
  } else {
    showMessage(editor, rescuesRemovedLine("Saved", removed));
  }
}

}  // namespace koru
