// The PRINTER COMMANDS section of the PRINT-OUT WINDOW: presets and the user-defined command.
#include <gtest/gtest.h>

#include "tests/integration/print/print_test_support.h"

namespace koru::test {
namespace {

// Opens the PRINTER COMMANDS section from the window, chooses presets by letter and enters a user
// command, then checks the screen and the strings and marks left in PrintSettings. Brightness, bit
// 3 of a cell's attribute, shows which choice is active. The settings last from one press to the
// next in a session, so later steps of a test build on the earlier ones. Each press has to leave
// the section first and then the window.
bool bright(const EditorSession& session, int column, int row) {
  return (session.editor.console.cell(column, row).attribute & 0x08) != 0;
}

TEST(PrinterCommands, TheSectionShowsPresetsAndTheUserCommand) {
  EditorSession session;
  printSettings(session.editor).userCommand = "\033E";
  runWindowUntilItWaits(session, {F8, "c"});
  EXPECT_EQ(session.row(13).substr(3, 20), "\xDA\xC4PRINTER COMMANDS\xC4\xC4");
  const std::string rows[] = {
      "    A. Epson Compressed     B.Epson Full size      C. HPLJ Landscape",
      "    D. HPLJ Portrait        E. HPLJ Lineprint      F. HPLJ Courier",
      "    G.  User Defined \"\033E\"",
      "   Type a letter in the range A-G to choose a preset printer command",
      "          and/or to define your own using ASCII codes.",
      "             Type <RET> to  exit this section",
  };
  for (int r = 0; r < 6; ++r) {
    std::string row = session.row(14 + r).substr(4, 72);
    EXPECT_EQ(row.erase(row.find_last_not_of(' ') + 1), rows[r]) << "row " << r + 1;
  }
  EXPECT_EQ(session.row(21).substr(4, 2), "> ");
  // Only the chosen preset's label is bright.
  EXPECT_FALSE(bright(session, 5 + 8, 14));
  EXPECT_FALSE(bright(session, 5 + 30, 14));
  // Index 0 of the row text stands in column 5, so 5 + 55 is in the label of C on row 14 and in
  // that of F on row 15.
  EXPECT_TRUE(bright(session, 5 + 55, 14));
  EXPECT_FALSE(bright(session, 5 + 55, 15));
}

TEST(PrinterCommands, PresetsByTheirLetters) {
  EditorSession session;
  PrintSettings& s = printSettings(session.editor);
  // The small a chooses the preset and the capital A takes it back.
  session.press({AltP, "C", "a", "A", Enter, Esc});
  EXPECT_EQ(s.epsonCommand, "");
  EXPECT_EQ(s.presetMarks, (std::array<bool, 6>{}));
  session.press({AltP, "C", "C", "E", Enter, Esc});
  EXPECT_TRUE(s.mark(Preset::HpljLandscape));
  EXPECT_TRUE(s.mark(Preset::HpljLineprint));
  EXPECT_EQ(s.orientationCommand, "\x1B&l1O");
  // Choosing A clears the marks and the command strings of the HPLJ presets chosen before.
  session.press({AltP, "C", "A", F1, Esc});  // an extended key leaves the section, both bytes read
  EXPECT_EQ(s.presetMarks, (std::array<bool, 6>{true, false, false, false, false, false}));
  EXPECT_EQ(s.orientationCommand, "");
  EXPECT_EQ(s.fontCommand, "");
  EXPECT_TRUE(session.keyboard.empty());
}

TEST(PrinterCommands, TheUserCommandTakesBracketedCodes) {
  EditorSession session;
  std::string& command = printSettings(session.editor).userCommand;
  // The first RET ends the command, the second leaves the section and Esc leaves the window.
  session.press({AltP, "C", "G", "[27]E", Enter, Enter, Esc});
  EXPECT_EQ(command, "\033E");
  session.press({AltP, "C", "g", "[12]", Enter, Enter, Esc});  // appended to what is there
  EXPECT_EQ(command, "\033E\x0C");
  session.press({AltP, "C", "G", Esc, Enter, Esc});  // Esc first leaves it as it is
  EXPECT_EQ(command, "\033E\x0C");
  session.press({AltP, "C", "G", Enter, Enter, Esc});  // RET alone erases it
  EXPECT_EQ(command, "");
  // The code is cut to one byte: 300 - 256 = 44, a comma. Backspace has already removed the x.
  session.press(
      {AltP, "C", "G", "x", Backspace, "[300]", Enter, Enter, Esc});  // the first key is typed
  EXPECT_EQ(command, ",");
  EXPECT_TRUE(session.keyboard.empty());
}

TEST(PrinterCommands, EnteringTheUserCommand) {
  EditorSession session;
  // The keys run out inside a bracket, so the prompt row still shows the text as typed, before any
  // code is converted.
  runWindowUntilItWaits(session, {"C", "G", "[2"});
  EXPECT_TRUE(bright(session, 5, 16));  // the label of G
  EXPECT_EQ(session.row(17).substr(4, 65),
            "   Enter a string of control characters to initalize the printer.");
  EXPECT_EQ(session.row(18).substr(4, 72),
            "   Enter decimal values enclosed in brackets.   Eg: [27] (which is esc).");
  EXPECT_EQ(session.row(19).substr(4, 65),
            "<RET> will erase the current string...<ESC> to leave this section");
  EXPECT_EQ(session.row(21).substr(4, 4), ">[2 ");
}

}  // namespace
}  // namespace koru::test
