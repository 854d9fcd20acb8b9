/*
 * Asks the print settings' questions in a framed box and reads the answers. askInSettingsBox opens
 * the box, writes the question from row 1 and returns the line typed at row 9. The box becomes the
 * output window, so positions count from its inside corner.
 */
#include "print/print_window_box.h"

#include "editor/dialogue.h"
#include "editor/screen.h"

namespace koru {

void openSettingsBox(Editor& editor) {
  Console& console = editor.console;
  textColours(editor);
  drawFramedWindow(editor, 3, 13, 77, 25, "");
  console.setHighIntensity();
  console.goTo(7, 6);
  console.write("Type   <RET>   to  return to menu");
  console.setLowIntensity();
  console.goTo(1, 9);
  console.write(static_cast<uint8_t>('>'));
  console.goTo(1, 1);
}

void moveToAnswer(Editor& editor) {
  editor.console.goTo(2, 9);
}

std::string askInSettingsBox(Editor& editor, std::initializer_list<std::string_view> question,
                             std::size_t maxLength) {
  openSettingsBox(editor);
  int row = 1;
  for (std::string_view line : question) {
    editor.console.goTo(1, row++);
    editor.console.write(line);
  }
  moveToAnswer(editor);
  return readLine(editor, maxLength);
}

void showBoxNotice(Editor& editor, int row, std::string_view text, bool bright) {
  Console& console = editor.console;
  // Takes the question and the '>' away too, so the next question has to open the box again.
  console.clearWindow();
  console.goTo(1, row);
  if (bright) console.setHighIntensity();
  console.write(text);
  console.setLowIntensity();
  editor.clock.delay(1000);
}

}  // namespace koru
