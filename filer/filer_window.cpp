/*
 * Draws the windows the commands work in and turns typed names into full paths. Names are resolved
 * against the directory the system reports at that moment, with the recorded one as fallback.
 */
#include "filer/filer_window.h"

#include "editor/screen.h"
#include "filer/file_services.h"
#include "filer/search_pattern.h"

namespace koru {

void drawFilerFrame(Editor& editor) {
  textColours(editor);
  drawFramedWindow(editor, 1, 1, 80, 25, " FILER ");
}

void openCommandWindow(Editor& editor, std::string_view title) {
  drawFramedWindow(editor, 2, 2, 79, 8, title);
}

void showFilerFailure(Editor& editor, std::string_view message) {
  // Clears whichever window is current, so a command opens its own first.
  editor.console.clearWindow();
  editor.console.write(message);
  editor.clock.delay(1000);
}

std::string workingDirectory(Editor& editor) {
  return currentDirectory().value_or(editor.recordedDirectory);
}

std::string filerFullPath(Editor& editor, std::string_view name) {
  return fullPathFrom(workingDirectory(editor), name);
}

}  // namespace koru
