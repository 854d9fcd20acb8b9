/*
 * Runs the option loop of the print-out window: draw the settings, ask for a key, run the option
 * found for it, and start over until the user quits. Function keys are first turned into option
 * letters, so both kinds of key go through one table. Options report nothing back; the settings
 * drawn at the top of the next round show what they changed. Help and the print run put the frame
 * back themselves, because the loop redraws only the rows inside it.
 */
#include "print/print_window.h"

#include <string_view>

#include "editor/dialogue.h"
#include "editor/keys.h"
#include "editor/screen.h"
#include "print/driver_file_dialogue.h"
#include "print/print_commands.h"
#include "print/print_run_command.h"
#include "print/print_window_box.h"

namespace koru {

namespace {

// The function keys of the options, by scan code.
struct FunctionKey {
  uint8_t scanCode;
  uint8_t letter;
};
// Shift-F1 gives 'M', for example, which the options table maps to enterLeftMargin. F10 gives 'Q',
// which has no entry there because readChoice handles it before the search.
constexpr FunctionKey functionKeys[] = {
    {Key::F1, 'D'},      {Key::F2, 'T'},      {Key::F3, 'H'},      {Key::F4, 'L'},
    {Key::F5, 'P'},      {Key::F6, 'U'},      {Key::F7, 'V'},      {Key::F8, 'C'},
    {Key::F9, 'G'},      {Key::F10, 'Q'},     {Key::ShiftF1, 'M'}, {Key::ShiftF2, 'F'},
    {Key::ShiftF3, 'O'}, {Key::ShiftF4, 'N'}, {Key::ShiftF5, 'B'},
};

void toggleNoPageBreaks(Editor& editor) {
  printSettings(editor).noPageBreaks = !printSettings(editor).noPageBreaks;
}

void toggleSkipBlankLines(Editor& editor) {
  printSettings(editor).skipBlankLines = !printSettings(editor).skipBlankLines;
}

void printHelp(Editor& editor) {
  showHelp(editor, HelpMode::Print);
  drawPrintWindowFrame(editor, 14);
}

// GO. A key that interrupted the run stays waiting and becomes the next choice.
void printWorkspace(Editor& editor) {
  Console& console = editor.console;
  if (!printOut(editor)) {
    console.goTo(1, 2);
    console.write("**** I/O Error ...... PRINT-OUT aborted ****");
    // The pause keeps the message readable before the full screen is cleared below.
    editor.clock.delay(1000);
  }
  console.setFullWindow();
  textColours(editor);
  console.clearWindow();
  drawPrintWindowFrame(editor, 14);
}

struct Option {
  uint8_t letter;
  void (*run)(Editor&);
};
constexpr Option options[] = {
    {'D', enterDestination},     {'T', enterTitle},           {'H', printHelp},
    {'L', enterLineLength},      {'P', enterPageLength},      {'U', suppressNumbering},
    {'V', enterGroupSpacing},    {'C', printerCommands},      {'G', printWorkspace},
    {'M', enterLeftMargin},      {'F', toggleNoPageBreaks},   {'O', enterTopMargin},
    {'N', enterNameWidth},       {'B', toggleSkipBlankLines}, {'R', readDriverFileOption},
    {'S', saveDriverFileOption},
};

// The key as a choice: a letter upper-cased, a function key as its letter, 0 for any other.
uint8_t readChoiceKey(Editor& editor) {
  const uint8_t key = editor.keyboard.readKey();
  // A function key arrives as two bytes, the marker and then a scan code. The second must be read
  // here, or it would be taken for the next choice.
  if (key != Char::TwoByteKey) return upperCase(key);
  const uint8_t scanCode = editor.keyboard.readKey();
  for (const FunctionKey& f : functionKeys)
    if (f.scanCode == scanCode) return f.letter;
  // 0 is the letter of no option, so readChoice asks again.
  return 0;
}

// Asks in the settings box until a key names an option; nothing for Q, F10 and Esc.
const Option* readChoice(Editor& editor) {
  Console& console = editor.console;
  for (;;) {
    openSettingsBox(editor);
    console.write("The Print-out options are shown above");
    console.goTo(1, 2);
    console.write("Please type the corresponding letter to select an option to reset");
    console.goTo(1, 6);
    console.clearToLineEnd();
    moveToAnswer(editor);
    const uint8_t key = readChoiceKey(editor);
    if (key == 'Q' || key == Char::Escape) return nullptr;
    // A key without an entry falls through to another round, which opens the box anew.
    for (const Option& option : options)
      if (option.letter == key) return &option;
  }
}

}  // namespace

void openPrintWindow(Editor& editor) {
  if (editor.table.count == 0) {
    showMessage(editor, "Sorry there is nothing to print out!");
    return;
  }
  Console& console = editor.console;
  console.setFullWindow();
  textColours(editor);
  console.clearWindow();
  drawPrintWindowFrame(editor, 15);
  for (;;) {
    drawPrintSettings(editor);
    const Option* choice = readChoice(editor);
    if (!choice) break;
    choice->run(editor);
  }
  console.setWindow(2, 2, 79, 13);
  console.clearWindow();
}

}  // namespace koru
