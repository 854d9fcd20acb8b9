// C: makes another directory current and records it.
#include <optional>
#include <string>

#include "common/shown_text.h"
#include "editor/dialogue.h"
#include "filer/file_services.h"
#include "filer/filer_window.h"
#include "platform/file_names.h"

namespace koru {

// An empty answer changes nothing but still passes through the query below, so the record is
// refreshed even then.
void changeDirectory(Editor& editor) {
  Console& console = editor.console;
  constexpr std::string_view failure = "I/O ERROR .. command aborted";
  openCommandWindow(editor, "CHANGE DIRECTORY");
  console.writeLine("The current directory is " +
                    shownEnd(shownFileName(editor.recordedDirectory), 29));
  console.writeLine("Please enter new the new drive and/or directrory");
  console.writeLine("  otherwise type <RET> to cancel");
  const std::string answer = readFileName(editor, FilerNameLength);
  if (!answer.empty() && !changeCurrentDirectory(answer)) {
    showFilerFailure(editor, failure);
    return;
  }
  // The system is asked for the name instead of storing the answer, which may be relative, such as
  // "..".
  const std::optional<std::string> directory = currentDirectory();
  if (!directory) {
    // The record is still the old directory here, so it serves as the way back when the new one
    // cannot be named.
    changeCurrentDirectory(editor.recordedDirectory);
    showFilerFailure(editor, failure);
    return;
  }
  editor.recordedDirectory = *directory;
}

}  // namespace koru
