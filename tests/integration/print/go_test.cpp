// GO in the PRINT-OUT WINDOW: a run, its interruption by a key, and a failed run.
#include <gtest/gtest.h>

#include "tests/integration/print/print_test_support.h"

namespace koru::test {
namespace {

TEST(Go, PrintsTheWorkspaceAndComesBackToTheWindow) {
  ScratchDirectory dir;
  EditorSession session;
  twoSequences(session);
  printSettings(session.editor).destination = dir.path("out.prn");
  runWindowUntilItWaits(session, {F9});
  EXPECT_EQ(fileBytes(dir.path("out.prn")), expectedPrintOut("two_groups.txt"));
  EXPECT_EQ(session.row(13)[0], '\xC0');  // the frame is drawn again, ending on row 13
  EXPECT_EQ(insideRow(session, 12),
            padded("F10 or Q   or  <ESC>  to QUIT", 46) + "R or S  READ/SAVE  driver  file");
  EXPECT_EQ(session.row(14).substr(3, 37), "The Print-out options are shown above");
}

// A key typed during the run ends it after the current pass, and the window takes it as its
// next choice: here F4 asks for a line length.
TEST(Go, AKeyInterruptsTheRunAndIsTheNextChoice) {
  ScratchDirectory dir;
  EditorSession session;
  twoSequences(session);
  printSettings(session.editor).destination = dir.path("out.prn");
  session.press({AltP, "G", F4, "33", Enter, Esc});
  const std::string whole = expectedPrintOut("two_groups.txt");
  const std::size_t firstGroupEnd = whole.find(" 45\r\n\r\n") + 7;
  EXPECT_EQ(fileBytes(dir.path("out.prn")), whole.substr(0, firstGroupEnd) + "\f");
  EXPECT_EQ(printSettings(session.editor).lineLength, 33);
  EXPECT_EQ(session.row(25).substr(0, 8), " INSERT ");  // the window was left
}

TEST(Go, AFailedRunIsReported) {
  ScratchDirectory empty;
  SearchPathForTest path(empty.directory());
  // No spooler: nothing opens and the notice stands on row 2 of the settings box. A device that
  // refuses the bytes: the run fails, and the notice stands in the printing window.
  struct Case {
    const char* destination;
    int column, row;
  } cases[] = {{"PRN", 4, 15}, {"/dev/full", 2, 3}};
  for (const Case& c : cases) {
    NoticeSession session;
    printSettings(session.editor).destination = c.destination;
    session.queue({"G", Esc});
    openPrintWindow(session.editor);
    ASSERT_EQ(session.clock.screens.size(), 1u) << c.destination;
    const std::string& screen = session.clock.screens[0];
    EXPECT_EQ(screen.substr((c.row - 1) * 81 + c.column - 1, 44),
              "**** I/O Error ...... PRINT-OUT aborted ****")
        << c.destination;
  }
}

}  // namespace
}  // namespace koru::test
