// The PRINT-OUT WINDOW: its rows, its options by letter and function key, and their bounds.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/integration/print/print_test_support.h"

namespace koru::test {
namespace {

// Feeds scripted keys to the PRINT-OUT WINDOW and checks the rows it draws and the PrintSettings
// it leaves. runWindowUntilItWaits opens the window directly and stops where the keys run out, so
// the screen can be read with the window still open; the settings live in the editor, so a later
// call in the same test carries on from them. Tests that use press go in from the editing screen
// with AltP and have to end with a key that leaves the window.
TEST(PrintWindow, ShowsEverySettingWithItsKeys) {
  EditorSession session;
  runWindowUntilItWaits(session, {});
  EXPECT_EQ(session.row(1).substr(0, 22), "\xDA\xC4 PRINT-OUT WINDOW \xC4\xC4");
  const std::string rows[] = {
      "F1  or D  Destination \"PRN\"",
      "F2  or T  Title \" \"",
      "",
      padded("F3  or H  Help", 42) + "sh-F1 or M  Left Margin  \"4\"",
      padded("F4  or L  LINE length  \"60\"", 42) + "sh-F2 or F  suppress page breaks \"N\"",
      padded("F5  or P  PAGE length \"60\"", 42) + "sh-F3 or O  top margin \"2\"",
      "F6  or U  Suppress numbering on sequences \" \"",
      "F7  or V  Vertical spacing between groups of lines \"1\"",
      padded("F8  or C  Printer command", 42) + "sh-F4 or N  NAME Field Width \"10\"",
      padded("F9  or G  GO", 42) + "sh-F5 or B  print blank lines \"Y\"",
      padded("F10 or Q   or  <ESC>  to QUIT", 46) + "R or S  READ/SAVE  driver  file",
  };
  // The frame's top line is row 1, so the eleven option rows are rows 2 to 12.
  for (int r = 0; r < 11; ++r) EXPECT_EQ(insideRow(session, r + 2), rows[r]) << "row " << r + 2;

  // Labels bright, values in normal intensity, the closing quote bright again.
  const auto bright = [&](int column, int row) {
    return (session.editor.console.cell(column, row).attribute & 0x08) != 0;
  };
  // The row starts in column 2: the F is there, the P of PRN in column 25 and the closing quote in
  // column 28.
  EXPECT_TRUE(bright(2, 2));
  EXPECT_FALSE(bright(25, 2));
  EXPECT_TRUE(bright(28, 2));

  // The settings prompt box below, waiting for a choice at its row 9.
  EXPECT_EQ(session.row(13).substr(2, 3), "\xDA\xC4\xC4");
  EXPECT_EQ(session.row(14).substr(3, 37), "The Print-out options are shown above");
  EXPECT_EQ(session.row(15).substr(3, 65),
            "Please type the corresponding letter to select an option to reset");
  EXPECT_EQ(session.row(19).substr(3, 40), std::string(40, ' '));  // "Type <RET> ..." cleared
  EXPECT_EQ(session.row(22).substr(3, 2), "> ");
  EXPECT_EQ(session.editor.console.screenCursorColumn(), 5);
  EXPECT_EQ(session.editor.console.screenCursorRow(), 22);
}

struct Entry {
  const char* name;
  std::vector<Keys> keys;
  std::function<int(const PrintSettings&)> setting;
  int expected;
};

int lineLength(const PrintSettings& s) {
  return s.lineLength;
}
int pageLength(const PrintSettings& s) {
  return s.pageLength;
}
int spacing(const PrintSettings& s) {
  return s.groupSpacing;
}
int topMargin(const PrintSettings& s) {
  return s.topMargin;
}
int nameWidth(const PrintSettings& s) {
  return s.nameWidth;
}
// The left margin is kept as a string of blanks, so its length is the number to compare.
int marginBlanks(const PrintSettings& s) {
  return static_cast<int>(s.marginText.size());
}

TEST(PrintWindow, NumberEntriesKeepTheirBounds) {
  // Numbers out of range are not treated alike. A line length of 300 becomes 255, a page length of
  // 3 becomes 5 and a left margin of 200 becomes 80, but a spacing of -4 gives 1 although 0 is
  // accepted, a top margin of -3 is stored as it is, and a name width of 65 leaves the default 10.
  const Entry entries[] = {
      {"line length 1", {"L", "1", Enter}, lineLength, 2},
      {"line length 300", {F4, "300", Enter}, lineLength, 255},
      {"line length refused, then 70", {"l", "7x", Enter, "70", Enter}, lineLength, 70},
      {"line length empty", {"L", Enter}, lineLength, 60},
      {"line length with leading blanks", {"L", "  44", Enter}, lineLength, 44},
      {"page length 3", {"P", "3", Enter}, pageLength, 5},
      {"page length 66", {F5, "66", Enter}, pageLength, 66},
      {"spacing -4", {"V", "-4", Enter}, spacing, 1},
      {"spacing 0", {"V", "0", Enter}, spacing, 0},
      {"spacing 40", {F7, "40", Enter}, spacing, 25},
      {"top margin -3", {"O", "-3", Enter}, topMargin, -3},
      {"top margin 9", {ShiftF3, "9", Enter}, topMargin, 9},
      {"left margin 7", {"M", "7", Enter}, marginBlanks, 7},
      {"left margin -2", {ShiftF1, "-2", Enter}, marginBlanks, 0},
      {"left margin 200", {"M", "200", Enter}, marginBlanks, 80},
      {"name width 0", {"N", "0", Enter}, nameWidth, 0},
      {"name width 64", {ShiftF4, "64", Enter}, nameWidth, 64},
      {"name width 65", {"N", "65", Enter}, nameWidth, 10},
      {"name width abc", {"N", "abc", Enter}, nameWidth, 10},
  };
  for (const Entry& e : entries) {
    EditorSession session;
    session.queue({AltP});
    for (const Keys& k : e.keys) session.queue({k});
    session.press({Esc});
    EXPECT_EQ(e.setting(printSettings(session.editor)), e.expected) << e.name;
    // A key left over would mean that the window was left before it had read them all.
    EXPECT_TRUE(session.keyboard.empty()) << e.name;
  }
}

TEST(PrintWindow, AQuestionIsAskedInTheSettingsBox) {
  EditorSession session;
  runWindowUntilItWaits(session, {F4, "7x", Enter});  // refused: asked again
  EXPECT_EQ(session.row(14).substr(3, 41), "Please enter a new value for line length.");
  EXPECT_EQ(session.row(19).substr(9, 33), "Type   <RET>   to  return to menu");
  // The refused 7x is wiped from the input line before the question is asked again.
  EXPECT_EQ(session.row(22).substr(3, 4), ">   ");
}

TEST(PrintWindow, TogglesShowTheirState) {
  EditorSession session;
  runWindowUntilItWaits(session, {"F", ShiftF5});
  EXPECT_EQ(insideRow(session, 6).substr(41), "sh-F2 or F  suppress page breaks \"Y\"");
  // This label asks the opposite of its setting: N is shown while skipBlankLines is true.
  EXPECT_EQ(insideRow(session, 11).substr(41), "sh-F5 or B  print blank lines \"N\"");
  EXPECT_TRUE(printSettings(session.editor).noPageBreaks);
  EXPECT_TRUE(printSettings(session.editor).skipBlankLines);
  runWindowUntilItWaits(session, {ShiftF2, "b"});
  EXPECT_FALSE(printSettings(session.editor).noPageBreaks);
  EXPECT_FALSE(printSettings(session.editor).skipBlankLines);
}

TEST(PrintWindow, Title) {
  EditorSession session;
  runWindowUntilItWaits(session, {F2});
  EXPECT_EQ(session.row(14).substr(3, 64),
            "Please enter a title for the print out. ( 80 character maximum )");
  session.keyboard.clear();
  runWindowUntilItWaits(session, {"T", "Globins of man", Enter});
  EXPECT_EQ(insideRow(session, 3), "F2  or T  Title \"Globins of man\"");
  runWindowUntilItWaits(session, {"T", Enter});
  // RET alone stores one blank, not an empty string; that is also the title at the start.
  EXPECT_EQ(printSettings(session.editor).title, " ");
  EXPECT_EQ(insideRow(session, 3), "F2  or T  Title \" \"");
}

// A final colon or backslash is dropped and a blank becomes a hyphen. prn and con are stored in
// capitals, while lpt1 and file names keep the case they were typed in.
TEST(PrintWindow, DestinationNames) {
  struct Case {
    const char* typed;
    const char* stored;
  } cases[] = {
      {"lpt1:", "lpt1"}, {"my file", "my-file"},   {"", "PRN"},      {"con", "CON"},
      {"Prn:", "PRN"},   {"Out.List", "Out.List"}, {"dir\\", "dir"},
  };
  for (const Case& c : cases) {
    EditorSession session;
    // Not the default, so the PRN expected for an empty entry has to come from the entry itself.
    printSettings(session.editor).destination = "CON";
    session.press({AltP, "D", c.typed, Enter, Esc});
    EXPECT_EQ(printSettings(session.editor).destination, c.stored) << c.typed;
  }
}

TEST(PrintWindow, ADestinationThatCannotBeReachedIsAskedAgain) {
  ScratchDirectory dir;
  EditorSession session;
  const std::string file = dir.path("list.prn");
  // A path in a directory that does not exist and a directory itself are refused, and the question
  // stands again for the next name. The third names a file that need not exist yet.
  session.press(
      {AltP, F1, "/nonexistent/dir/list", Enter, dir.directory(), Enter, file, Enter, Esc});
  EXPECT_EQ(printSettings(session.editor).destination, file);
  EXPECT_TRUE(session.keyboard.empty());
}

TEST(PrintWindow, NotEnoughDiskSpaceGivesPrn) {
  NoticeSession session;
  session.system.disk = RecordSize;  // no more than the one sequence needs
  // After the notice the window takes T as its next choice and waits for a title, where the keys
  // run out.
  session.queue({"D", "list", Enter, "T"});
  EXPECT_THROW(openPrintWindow(session.editor), ScriptExhausted);
  EXPECT_EQ(printSettings(session.editor).destination, "PRN");
  ASSERT_EQ(session.clock.screens.size(), 1u);
  // On row 3 of the box, going on on row 4.
  const std::string& screen = session.clock.screens[0];
  // A kept screen has 81 characters to a row, the last a newline, so this joins rows 16 and 17
  // from column 4. The notice is 78 characters long and a row of the box holds 73: its last 5 are
  // on the second row.
  const std::string boxRows = screen.substr(15 * 81 + 3, 73) + screen.substr(16 * 81 + 3, 73);
  EXPECT_EQ(boxRows.substr(0, 78),
            "Sorry there is not enough disk space at that destination.....PRINT-OUT ABORTED");
}

TEST(PrintWindow, SuppressNumberingPerSequence) {
  EditorSession session;
  // With slot 3 filled, number 2 is accepted although nothing was put there, while 4 is refused
  // further down.
  session.setResidues(3, "ACGT");
  runWindowUntilItWaits(session, {"U", "2", Enter, F6, "3", Enter});
  EXPECT_EQ(insideRow(session, 8), "F6  or U  Suppress numbering on sequences \" 2 3 \"");
  // Naming sequence 2 a second time switches its numbering on again; 3 stays off from the run
  // before.
  runWindowUntilItWaits(session, {"U", "4", Enter, "x", Enter, "2", Enter});  // asked again twice
  EXPECT_FALSE(session.sequence(2).numberingOff);
  EXPECT_TRUE(session.sequence(3).numberingOff);
  EXPECT_EQ(insideRow(session, 8), "F6  or U  Suppress numbering on sequences \" 3 \"");
  runWindowUntilItWaits(session, {"U"});
  EXPECT_EQ(session.row(14).substr(3, 38), "Suppress numbering on which sequences?");
  EXPECT_EQ(session.row(15).substr(3, 40), "  Suppressing a second time unsupresses.");
}

TEST(PrintWindow, OtherKeysAreNoChoice) {
  EditorSession session;
  // In the PC's two-byte key codes PgDn ends in the code of Q and Alt-F1 in that of h, so the
  // second byte must not be read as a letter.
  runWindowUntilItWaits(session, {"x", "1", AltF1, PgDn, "  "});
  EXPECT_EQ(session.row(14).substr(3, 37), "The Print-out options are shown above");
}

TEST(PrintWindow, QuitRestoresTheEditingScreen) {
  for (Keys quit : {Keys("q"), F10, Esc}) {
    EditorSession session;
    // Gives the editing screen something to recognise once it is redrawn.
    session.setResidues(1, "ACGT");
    session.press({AltP, quit});
    EXPECT_TRUE(session.keyboard.empty());
    EXPECT_EQ(session.row(3).substr(16, 4), "ACGT");
    EXPECT_EQ(session.row(25).substr(0, 8), " INSERT ");
  }
}

TEST(PrintWindow, HelpShowsThePrintPagesAndComesBack) {
  ScratchDirectory dir;
  std::string help;
  for (int line = 1; line <= 115; ++line) help += "help line " + std::to_string(line) + "\r\n";
  writeFileBytes(dir.path("KORUHELP.FIL"), help);
  for (Keys key : {Keys("h"), F3}) {
    EditorSession session;
    session.editor.helpFilePath = dir.path("KORUHELP.FIL");
    runWindowUntilItWaits(session, {key});
    EXPECT_EQ(session.row(3).substr(0, 13), "help line 70 ");
    session.keyboard.clear();
    runWindowUntilItWaits(session, {key, "x"});  // a key ends the help; the window is back
    EXPECT_EQ(session.row(13)[0], '\xC0');       // its frame now ends on row 13
    EXPECT_EQ(insideRow(session, 2), "F1  or D  Destination \"PRN\"");
  }
}

}  // namespace
}  // namespace koru::test
