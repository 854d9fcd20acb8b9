#include "editor/cursor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/session.h"

namespace koru::test {
namespace {

TEST(Cursor, GoToPositionTurnsToThePageThatHoldsIt) {
  EditorSession session;
  goToPosition(session.editor, 1320);
  EXPECT_EQ(session.editor.state.currentPage, 2);
  EXPECT_EQ(session.editor.state.cursorColumn, 60);
  EXPECT_EQ(session.editor.state.cursorRow, 23);
  goToPosition(session.editor, 1321);
  EXPECT_EQ(session.editor.state.currentPage, 3);
  EXPECT_EQ(session.editor.state.cursorColumn, 1);
  EXPECT_EQ(session.editor.state.cursorRow, 3);
  EXPECT_EQ(session.row(1).substr(39, 5), " 1321");
}

TEST(Cursor, TenLeftGoesToThePreviousLineOfTheSameSequence) {
  EditorSession session;
  session.setResidues(3, "A");
  session.editor.state.currentSequence = 1;
  session.press({Down, Down, Down, Right, Right, Right, Right});  // line 2 of seq 1, col 5
  ASSERT_EQ(session.editor.state.cursorRow, 7);
  ASSERT_EQ(session.editor.state.cursorColumn, 5);
  session.press({CtrlLeft});
  EXPECT_EQ(session.editor.state.cursorRow, 3);
  EXPECT_EQ(session.editor.state.cursorColumn, 55);
  EXPECT_EQ(session.editor.state.currentPage, 1);
}

TEST(Cursor, LineScrollsMoveTheWindowOffAndPageDownRealigns) {
  EditorSession session;
  session.press({CtrlEnd, Down});  // last line of sequence 1: the window scrolls one line
  const EditorState& s = session.editor.state;
  EXPECT_EQ(s.windowStart, 60);
  EXPECT_EQ(s.currentPosition, 720);
  EXPECT_EQ(s.currentPage, 2);
  session.press({CtrlHome, Up});  // row 3: scrolls back
  EXPECT_EQ(s.windowStart, 0);
  session.press({Down, CtrlEnd, Down, PgDn});
  EXPECT_EQ(s.windowStart, 1320);
  EXPECT_EQ(s.currentPage, 3);
}

TEST(Cursor, RightAtTheWindowsLastCellTurnsAWholeWindow) {
  EditorSession session;
  session.press({CtrlEnd, Right});
  EXPECT_EQ(session.editor.state.windowStart, 660);
  EXPECT_EQ(session.editor.state.currentPosition, 661);
  EXPECT_EQ(session.editor.state.cursorRow, 3);
}

TEST(Cursor, RefusedMovesShowInputInhibited) {
  EditorSession session;
  session.press({Left});
  EXPECT_GE(session.clock.elapsed, 450);
  session.press({CtrlLeft});
  EXPECT_GE(session.clock.elapsed, 900);
  session.press({CtrlPgDn, CtrlEnd, Right});
  EXPECT_GE(session.clock.elapsed, 1350);
  EXPECT_EQ(session.editor.state.currentPosition, 18480);
}

TEST(Cursor, EdgesThatDoNothingQuietly) {
  EditorSession session;
  session.press({Up, PgUp});
  EXPECT_EQ(session.clock.elapsed, 0);
  EXPECT_EQ(session.editor.state.currentPosition, 1);
  session.press({CtrlPgDn, PgDn});
  EXPECT_EQ(session.editor.state.currentPage, 28);
  EXPECT_EQ(session.clock.elapsed, 0);
}

TEST(Cursor, CtrlJGoesToTheEndMarker) {
  EditorSession session;
  session.setResidues(1, std::string(700, 'A'));
  session.press({CtrlJ});
  EXPECT_EQ(session.editor.state.currentPosition, 701);
  EXPECT_EQ(session.editor.state.currentPage, 2);
}

TEST(Cursor, BackspaceNeverTurnsTheWindow) {
  EditorSession session;
  session.setResidues(1, std::string(1000, 'A'));
  session.press({PgDn, Backspace});
  EXPECT_EQ(session.editor.state.windowStart, 660);
  EXPECT_EQ(session.sequence(1).length, 1001);
}

// Keys that only move draw the pages they turn, while more keys wait, only when another key comes
// or the screen is shown: the same keys one at a time, every frame shown, must leave the same
// screen and residues, with edits between the moves, in the text colours and the residue colours.
TEST(Cursor, MovesWithKeysWaitingLeaveTheScreenThatKeysOneAtATimeLeave) {
  std::vector<Keys> script;
  for (int i = 0; i < 12; ++i) script.push_back(PgDn);
  for (const Keys& key : {Keys("G"), PgDn, Down, Left, CtrlU, PgUp, PgUp, Del, CtrlRight, Right,
                          CtrlPgDn, Up, CtrlPgUp, Keys("TT"), CtrlEnd, Down, Down, Backspace})
    script.push_back(key);
  for (const char* argument : {"e", "er"}) {
    std::string outcomes[2];
    for (const bool everyFrame : {false, true}) {
      EditorSession session({argument});
      for (int slot = 1; slot <= 4; ++slot) {
        std::string residues;
        for (int i = 0; i < 3004 + 100 * slot; ++i) residues += "ACGTN"[(i * 7 + i / 5 + slot) % 5];
        session.setResidues(slot, residues);
      }
      std::string seen;
      if (everyFrame) session.keyboard.beforeEachKey = [&] { seen = session.screen(); };
      for (const Keys& key : script) session.keyboard.pushText(key.bytes);
      session.press({});
      EXPECT_EQ(session.rowNotShowingItsResidues(), "") << argument;
      // The last key was an edit, so the rows were drawn: a record changed now does not show.
      std::fill_n(&session.sequence(2).residues[1], 3000, 'X');
      outcomes[everyFrame] = session.screen() + session.residues(1) + session.residues(3);
    }
    EXPECT_EQ(outcomes[0], outcomes[1]) << argument;
  }
}

}  // namespace
}  // namespace koru::test
