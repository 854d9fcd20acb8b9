/*
 * Compares the drawn screen, byte by byte and cell by cell, with what the layout arithmetic
 * predicts for 80 by 25 cells. A session built here has already started the editor and drawn its
 * screen, so a test can read rows at once. Writing residues to a slot raises the sequence count to
 * it, and the line groups, pages and ruler follow from that count. Rows and columns count from 1,
 * while offsets into a row's string count from 0, so offset 16 is column 17.
 */
#include "editor/screen.h"

#include <gtest/gtest.h>

#include "tests/support/session.h"

namespace koru::test {
namespace {

// Single bytes of code page 437, a horizontal line and a lower right corner. With one byte to a
// cell, string lengths can be counted as columns.
const std::string Dash = "\xC4";
const std::string Tick = "\xD9";

std::string repeat(const std::string& piece, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += piece;
  return s;
}

TEST(Screen, EmptyWorkspaceShowsEveryRowInPlace) {
  EditorSession session;
  const std::string status = session.row(1);
  EXPECT_EQ(status.substr(0, 17), "      Sequence  1");
  EXPECT_EQ(status.substr(17, 22), std::string(13, ' ') + "Position ");
  EXPECT_EQ(status.substr(39, 5), "    1");  // columns 40 to 44
  EXPECT_EQ(status.substr(44, 10), "    Col  1");
  EXPECT_EQ(status.substr(54, 19), std::string(11, ' ') + "Page   1");
  EXPECT_EQ(status.substr(73), std::string(7, ' '));
  EXPECT_EQ(session.row(2), repeat(Dash, 80));
  // The label and its arrow take 16 columns. The end marker then stands at position 1, the fill
  // takes the other 59 positions and 4 blanks complete the 80.
  EXPECT_EQ(session.row(3), "           N  1\x10\x01" + std::string(59, '.') + "    ");
  // Each ruler piece is ten columns with the tick on the tenth, so the dashes give way to the
  // digits: 7 + 2 + 1 for 10, and 6 + 3 + 1 for 660 below.
  EXPECT_EQ(session.row(4).substr(16, 60), repeat(Dash, 7) + "10" + Tick + repeat(Dash, 7) + "20" +
                                               Tick + repeat(Dash, 7) + "30" + Tick +
                                               repeat(Dash, 7) + "40" + Tick + repeat(Dash, 7) +
                                               "50" + Tick + repeat(Dash, 7) + "60" + Tick);
  EXPECT_EQ(session.row(5), "           N  1\x10" + std::string(60, '.') + "    ");
  EXPECT_EQ(session.row(24).substr(66, 10), repeat(Dash, 6) + "660" + Tick);
  EXPECT_EQ(session.row(25),
            " INSERT F1=space F2=Delspace F3=Help F4=Trans F6=Match F7=Blck F8=Find F10=QUIT"
            " ");
}

TEST(Screen, ColoursFollowTheScheme) {
  EditorSession colour;
  const Console& c = colour.editor.console;
  EXPECT_EQ(c.cell(7, 1).attribute, makeAttribute(14, 1));   // status: bright yellow on blue
  EXPECT_EQ(c.cell(18, 3).attribute, makeAttribute(15, 1));  // residues: bright white on blue
  EXPECT_EQ(c.cell(1, 25).attribute, makeAttribute(4, 2));   // mode name: red on green

  EditorSession mono({"ec"});
  const Console& m = mono.editor.console;
  EXPECT_EQ(m.cell(7, 1).attribute, makeAttribute(15, 0));
  EXPECT_EQ(m.cell(18, 3).attribute, makeAttribute(7, 0));  // dim on the monochrome display
  EXPECT_EQ(m.cell(1, 25).attribute, makeAttribute(0, 7));
}

TEST(Screen, LayoutHoldsForEveryCount) {
  struct Row {
    int count, groups, positions, pages, maxPosition;
  };
  // A group is one row for each sequence and one for the ruler, and 22 rows hold the groups. For 5
  // sequences 22 / 6 gives 3 groups, 180 positions and 100 pages. Pages round up to cover 18,000
  // positions: one sequence needs 28 pages of 660, which reach 18,480.
  const Row table[] = {{1, 11, 660, 28, 18480}, {2, 7, 420, 43, 18060},   {3, 5, 300, 60, 18000},
                       {4, 4, 240, 75, 18000},  {5, 3, 180, 100, 18000},  {6, 3, 180, 100, 18000},
                       {7, 2, 120, 150, 18000}, {10, 2, 120, 150, 18000}, {11, 1, 60, 300, 18000},
                       {21, 1, 60, 300, 18000}};
  for (const Row& r : table) {
    EditorSession session;
    session.setResidues(r.count, "A");
    const EditorState& s = session.editor.state;
    EXPECT_EQ(s.layout.linesPerScreen, r.groups) << r.count;
    EXPECT_EQ(s.layout.positionsPerScreen, r.positions) << r.count;
    EXPECT_EQ(s.layout.pageCount, r.pages) << r.count;
    EXPECT_EQ(s.layout.maxPosition, r.maxPosition) << r.count;
    EXPECT_EQ(s.layout.bottomRow(), (r.count + 1) * r.groups + 1) << r.count;
  }
}

TEST(Screen, TwentyOneSequencesFillRowsThreeToTwentyThreeAndTheRulerRow24) {
  EditorSession session;
  session.setResidues(21, "ACGT");
  EXPECT_EQ(session.row(23).substr(0, 16), "           N 21\x10");
  EXPECT_EQ(session.row(24).substr(16, 10), repeat(Dash, 7) + "10" + Tick);
  // Seven groups of 3 rows end in row 23, so row 24 has no ruler and must be blank.
  EditorSession two;
  two.setResidues(2, "A");
  EXPECT_EQ(two.row(24), std::string(80, ' '));
}

TEST(Screen, LastRulerPieceOfTheLastPage) {
  EditorSession session;
  session.setResidues(21, "A");
  session.press({CtrlPgDn});
  EXPECT_EQ(session.row(24).substr(66, 10), repeat(Dash, 4) + "18000" + Tick);
}

TEST(Screen, NamesAreCutToTenAndRightAligned) {
  EditorSession session;
  session.sequence(1).name = "ABCDEFGHIJKLMN";
  session.setResidues(2, "A");
  session.sequence(2).name = "abc";
  // The second name is set directly in the record after the last redraw, so the labels have to be
  // drawn again before the rows are read.
  drawLabels(session.editor);
  EXPECT_EQ(session.row(3).substr(0, 10), "ABCDEFGHIJ");
  EXPECT_EQ(session.row(4).substr(0, 10), "       abc");
}

TEST(Screen, FramedWindowLeavesItsLastRowAlone) {
  EditorSession session;
  const std::string before = session.row(25);
  // Although the window is given rows 1 to 25, its bottom border lands in row 24, which leaves
  // rows 2 to 23 inside.
  drawFramedWindow(session.editor, 1, 1, 80, 25, " TITLE ");
  EXPECT_EQ(session.row(1).substr(0, 10), "\xDA\xC4 TITLE \xC4");
  EXPECT_EQ(session.row(24).substr(0, 2), "\xC0\xC4");
  EXPECT_EQ(session.row(24).substr(79), "\xD9");
  EXPECT_EQ(session.row(25), before);
  EXPECT_EQ(session.editor.console.windowTop(), 2);
  EXPECT_EQ(session.editor.console.windowBottom(), 23);
}

}  // namespace
}  // namespace koru::test
