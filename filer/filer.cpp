/*
 * Runs the file manager as a loop that redraws the directory row and the menu, reads one key and
 * calls the command for it. Commands return nothing; what they change, such as the recorded
 * directory, shows at the next redraw. The outer frame is drawn once, so a command that covers it
 * has to restore it.
 */
#include "filer/filer.h"

#include <cstdint>
#include <string>

#include "common/shown_text.h"
#include "editor/dialogue.h"
#include "editor/keys.h"
#include "editor/screen.h"
#include "filer/filer_window.h"
#include "platform/file_names.h"

namespace koru {

namespace {

// Row 23 of the screen, inside the FILER frame.
void drawDirectoryRow(Editor& editor) {
  Console& console = editor.console;
  textColours(editor);
  console.setWindow(2, 23, 79, 23);
  console.clearWindow();
  const std::string text = "The current drive and directory settings are " +
                           shownEnd(shownFileName(editor.recordedDirectory), 29) +
                           std::string(10, ' ');
  // The blanks can bring the text to 84 characters, more than the one-row window of 78 columns
  // holds, so it is cut.
  console.write(std::string_view(text).substr(0, ScreenColumns - 2));
}

void drawCommandMenu(Editor& editor) {
  Console& console = editor.console;
  textColours(editor);
  openCommandWindow(editor, "Command Menu");
  console.writeLine("CHOOSE a command from the list below.");
  console.writeLine("     D = directory            R = rename      E = erase");
  console.write("     C = change directory     L = look        Q = quit");
}

void leaveFiler(Editor& editor) {
  Console& console = editor.console;
  // The full window must come first, or the clearing would reach only the last command's window.
  console.setFullWindow();
  console.setForeground(7);
  console.setBackground(0);
  console.setHighIntensity();
  console.clearWindow();
}

}  // namespace

void runFiler(Editor& editor) {
  drawFilerFrame(editor);
  for (;;) {
    drawDirectoryRow(editor);
    drawCommandMenu(editor);
    const uint8_t key = upperCase(editor.keyboard.readKey());
    if (key == Char::TwoByteKey) {
      // The second byte is read here in every case; left behind, it would be taken for a command
      // letter on the next pass.
      if (editor.keyboard.readKey() == Key::F10) break;
      continue;
    }
    if (key == 'Q' || key == Char::Escape) break;
    switch (key) {
      case 'D':
        listDirectory(editor);
        break;
      case 'R':
        renameFile(editor);
        break;
      case 'E':
        eraseFile(editor);
        break;
      case 'C':
        changeDirectory(editor);
        break;
      case 'L':
        lookAtFile(editor);
        break;
      default:
        break;
    }
  }
  leaveFiler(editor);
}

}  // namespace koru
