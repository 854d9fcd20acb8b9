#include "print/print_window.h"

#include <string_view>

#include "editor/dialogue.h"
#include "editor/screen.h"
#include "print/driver_file_dialogue.h"
#include "print/print_commands.h"
#include "print/print_run_command.h"
#include "print/print_window_box.h"

namespace koru {

namespace {

constexpr std::string_view Choices = "\x1B" "BCDFGHLMNOPQRSTUV";

// The letter of an option's function key; 0 for any other key.
uint8_t optionOfFunctionKey(uint8_t scanCode) {
  switch (scanCode) {
    case 59: return 'D';  // F1
    case 60: return 'T';
    case 61: return 'H';
    case 62: return 'L';
    case 63: return 'P';
    case 64: return 'U';
    case 65: return 'V';
    case 66: return 'C';
    case 67: return 'G';
    case 68: return 'Q';  // F10
    case 84: return 'M';  // Shift-F1
    case 85: return 'F';
    case 86: return 'O';
    case 87: return 'N';
    case 88: return 'B';  // Shift-F5
    default: return 0;
  }
}

// Asks in the settings box until a key names an option.
uint8_t readChoice(Editor& editor) {
  Console& console = editor.console;
  for (;;) {
    openSettingsBox(editor);
    console.write("The Print-out options are shown above");
    console.goTo(1, 2);
    console.write("Please type the corresponding letter to select an option to reset");
    console.goTo(1, 6);
    console.clearToLineEnd();
    moveToAnswer(editor);
    uint8_t key = editor.keyboard.readKey();
    key = key == 0 ? optionOfFunctionKey(editor.keyboard.readKey()) : upperCase(key);
    if (key != 0 && Choices.find(static_cast<char>(key)) != std::string_view::npos) return key;
  }
}

// GO. A key that interrupted the run stays waiting and becomes the next choice.
void printWorkspace(Editor& editor) {
  Console& console = editor.console;
  if (!printOut(editor)) {
    console.goTo(1, 2);
    console.write("**** I/O Error ...... PRINT-OUT aborted ****");
    editor.clock.delay(1000);
  }
  console.setFullWindow();
  textColours(editor);
  console.clearWindow();
  drawPrintWindowFrame(editor, 14);
}

}  // namespace

void openPrintWindow(Editor& editor) {
  if (editor.table.count == 0) {
    showMessage(editor, "Sorry there is nothing to print out!");
    return;
  }
  Console& console = editor.console;
  PrintSettings& settings = editor.printSettings;
  console.setFullWindow();
  textColours(editor);
  console.clearWindow();
  drawPrintWindowFrame(editor, 15);
  for (;;) {
    drawPrintSettings(editor);
    switch (readChoice(editor)) {
      case 'D': enterDestination(editor); break;
      case 'T': enterTitle(editor); break;
      case 'H':
        showHelp(editor, HelpMode::Print);
        drawPrintWindowFrame(editor, 14);
        break;
      case 'L': enterLineLength(editor); break;
      case 'P': enterPageLength(editor); break;
      case 'U': suppressNumbering(editor); break;
      case 'V': enterGroupSpacing(editor); break;
      case 'C': printerCommands(editor); break;
      case 'G': printWorkspace(editor); break;
      case 'M': enterLeftMargin(editor); break;
      case 'F': settings.noPageBreaks = !settings.noPageBreaks; break;
      case 'O': enterTopMargin(editor); break;
      case 'N': enterNameWidth(editor); break;
      case 'B': settings.skipBlankLines = !settings.skipBlankLines; break;
      case 'R': readDriverFileOption(editor); break;
      case 'S': saveDriverFileOption(editor); break;
      default:  // Q, F10, Esc
        console.setWindow(2, 2, 79, 13);
        console.clearWindow();
        return;
    }
  }
}

}  // namespace koru
