/*
 * Draws the print-out window: its frame, and inside it the rows that show the current settings
 * with the keys that change them. The frame and the rows are drawn by separate calls, so the rows
 * can be refreshed alone after an option has run. Labels are bright and values normal, and the
 * small helpers below switch the intensity as they write. Rows are filled from top to bottom, the
 * left half before the right.
 */
#include <string>

#include "editor/screen.h"
#include "platform/file_names.h"
#include "print/print_settings.h"
#include "print/print_window.h"

namespace koru {

namespace {

// The inside of the frame, columns 2 to 79 of 80. It has twelve rows, one more than
// drawPrintSettings fills.
constexpr int SettingsLeft = 2, SettingsTop = 2, SettingsRight = 79, SettingsBottom = 13;
constexpr int SecondColumn = 42;

void label(Console& console, std::string_view text) {
  console.setHighIntensity();
  console.write(text);
}

// A label that ends with '"', the value in normal intensity, and the closing '"' bright.
void quoted(Console& console, std::string_view labelText, std::string_view value) {
  label(console, labelText);
  console.setLowIntensity();
  console.write(value);
  console.setHighIntensity();
  console.write(static_cast<uint8_t>('"'));
}

void quoted(Console& console, std::string_view labelText, int value) {
  // The temporary string lives until the call returns, so the view of it stays valid while it is
  // written.
  quoted(console, labelText, std::to_string(value));
}

void startRow(Console& console, int row) {
  // Clearing the row first removes the end of a longer value shown before. It wipes the right half
  // too, so this must come before anything is written at SecondColumn.
  console.goTo(1, row);
  console.clearToLineEnd();
}

// The numbers of the sequences whose numbering is off, cut to the `room` columns that the row
// shows: a longer list would wrap, and at the window's bottom scroll the settings away.
std::string suppressedSequences(const Editor& editor, std::size_t room) {
  // With sequences 2 and 5 switched off the list is " 2 5 "; with none it is a single blank.
  std::string list = " ";
  for (int slot = 1; slot <= editor.table.count && list.size() < room; ++slot)
    if (editor.table[slot].numberingOff) list += std::to_string(slot) + " ";
  // The loop stops once the list fills the room, but its last number can run past it, so the cut
  // may fall inside that number.
  if (list.size() > room) list.resize(room);
  return list;
}

}  // namespace

void drawPrintWindowFrame(Editor& editor, int bottom) {
  textColours(editor);
  drawFramedWindow(editor, 1, 1, 80, bottom, " PRINT-OUT WINDOW ");
}

void drawPrintSettings(Editor& editor) {
  Console& console = editor.console;
  const PrintSettings& s = printSettings(editor);
  // Set on each call, because the settings box makes its own inside the output window and the rows
  // below count from the top of this one.
  console.setWindow(SettingsLeft, SettingsTop, SettingsRight, SettingsBottom);
  textColours(editor);

  startRow(console, 1);
  quoted(console, "F1  or D  Destination \"", shownFileName(s.destination));
  startRow(console, 2);
  quoted(console, "F2  or T  Title \"", s.title);
  startRow(console, 3);
  startRow(console, 4);
  label(console, "F3  or H  Help");
  console.goTo(SecondColumn, 4);
  quoted(console, "sh-F1 or M  Left Margin  \"", s.leftMargin);
  startRow(console, 5);
  quoted(console, "F4  or L  LINE length  \"", s.lineLength);
  console.goTo(SecondColumn, 5);
  quoted(console, "sh-F2 or F  suppress page breaks \"", s.noPageBreaks ? "Y" : "N");
  startRow(console, 6);
  quoted(console, "F5  or P  PAGE length \"", s.pageLength);
  console.goTo(SecondColumn, 6);
  quoted(console, "sh-F3 or O  top margin \"", s.topMargin);
  startRow(console, 7);
  constexpr std::string_view SuppressedLabel = "F6  or U  Suppress numbering on sequences \"";
  quoted(console, SuppressedLabel,
         suppressedSequences(editor, SettingsRight - SettingsLeft + 1 - SuppressedLabel.size()));
  startRow(console, 8);
  quoted(console, "F7  or V  Vertical spacing between groups of lines \"", s.groupSpacing);
  startRow(console, 9);
  label(console, "F8  or C  Printer command");
  console.goTo(SecondColumn, 9);
  quoted(console, "sh-F4 or N  NAME Field Width \"", s.nameWidth);
  startRow(console, 10);
  label(console, "F9  or G  GO");
  console.goTo(SecondColumn, 10);
  // The label asks the opposite of what the flag stores: blank lines are printed, "Y", when
  // skipBlankLines is false.
  quoted(console, "sh-F5 or B  print blank lines \"", s.skipBlankLines ? "N" : "Y");
  startRow(console, 11);
  label(console, "F10 or Q   or  <ESC>  to QUIT");
  console.goTo(46, 11);
  label(console, "R or S  READ/SAVE  driver  file");
  console.setLowIntensity();
}

}  // namespace koru
