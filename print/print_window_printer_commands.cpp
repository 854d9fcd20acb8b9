/*
 * Runs the printer commands box: two rows of presets, the user's own command, and a choice by
 * letter that repeats until a key outside A to G. A to F toggle a preset, and G goes on to the
 * entry of the user command. The box keeps no state of its own: each round clears it and draws it
 * again from the print settings, so a toggled preset shows at once by its brightness.
 */
#include "editor/dialogue.h"
#include "editor/keys.h"
#include "editor/screen.h"
#include "print/print_window.h"
#include "print/printer_presets.h"

namespace koru {

namespace {

constexpr std::string_view UserCommandLabel = "    G.  User Defined ";

void writePresetLabels(Editor& editor, int row, Preset first) {
  Console& console = editor.console;
  console.goTo(1, row);
  // Three presets go on a row, so `first` needs two more after it in Preset. Starting at
  // HpljPortrait, the second row ends with HpljCourier, the last one.
  for (int p = static_cast<int>(first); p < static_cast<int>(first) + 3; ++p) {
    const auto preset = static_cast<Preset>(p);
    if (printSettings(editor).mark(preset)) {
      console.setHighIntensity();
    } else {
      console.setLowIntensity();
    }
    console.write(presetCommand(preset).label);
  }
  console.setLowIntensity();
}

void writeUserCommandRow(Editor& editor, bool brightLabel) {
  Console& console = editor.console;
  console.goTo(1, 3);
  console.clearToLineEnd();
  if (brightLabel) console.setHighIntensity();
  console.write(UserCommandLabel);
  console.setLowIntensity();
  console.write(static_cast<uint8_t>('"'));
  console.write(printSettings(editor).userCommand);
  console.write(static_cast<uint8_t>('"'));
}

void writeRow(Console& console, int row, std::string_view text) {
  console.goTo(1, row);
  console.clearToLineEnd();
  console.write(text);
}

void enterUserCommand(Editor& editor) {
  Console& console = editor.console;
  writeUserCommandRow(editor, true);
  writeRow(console, 4, "   Enter a string of control characters to initalize the printer.");
  writeRow(console, 5, "   Enter decimal values enclosed in brackets.   Eg: [27] (which is esc).");
  writeRow(console, 6, "<RET> will erase the current string...<ESC> to leave this section");
  writeRow(console, 8, ">");
  // The first key is read apart so that Escape can leave with the command unchanged; a different
  // key is passed on to readLine to begin the line.
  const uint8_t first = editor.keyboard.readKey();
  if (first == Char::Escape) return;
  const std::string line = readLine(editor, 255, first);
  console.goTo(1, 9);
  console.clearToLineEnd();
  // An empty line erases the command, while other text goes to appendUserCommand along with the
  // settings that hold the current one.
  if (line.empty()) {
    printSettings(editor).userCommand.clear();
  } else {
    appendUserCommand(printSettings(editor), line);
  }
}

}  // namespace

void printerCommands(Editor& editor) {
  Console& console = editor.console;
  console.clearWindow();
  drawFramedWindow(editor, 4, 13, 77, 25, "PRINTER COMMANDS");
  for (;;) {
    console.clearWindow();
    writePresetLabels(editor, 1, Preset::EpsonCompressed);
    writePresetLabels(editor, 2, Preset::HpljPortrait);
    writeUserCommandRow(editor, false);
    writeRow(console, 4, "   Type a letter in the range A-G to choose a preset printer command");
    writeRow(console, 5, "          and/or to define your own using ASCII codes.");
    writeRow(console, 6, "             Type <RET> to  exit this section");
    console.goTo(1, 8);
    console.setHighIntensity();
    console.write(static_cast<uint8_t>('>'));
    console.setLowIntensity();
    const uint8_t key = readAnswerLetter(editor);
    if (key < 'A' || key > 'G') break;
    if (key == 'G') {
      enterUserCommand(editor);
    } else {
      // The key's distance from 'A' is the preset's value: 'C' gives 2, HpljLandscape. Reordering
      // Preset would therefore change what the keys do.
      togglePreset(printSettings(editor), static_cast<Preset>(key - 'A'));
    }
  }
  console.setFullWindow();
}

}  // namespace koru
