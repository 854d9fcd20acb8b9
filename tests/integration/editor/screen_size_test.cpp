// With option w the editing screen is the terminal's size and follows its resizes, keeping the
// cursor on its sequence and position.
#include "editor/screen_size.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor/screen.h"
#include "tests/support/session.h"

namespace koru::test {
namespace {

// The terminal becomes `columns` x `rows` while the program waits, when `keysLeft` keys of the
// script are still to come.
void resizeWhenKeysLeft(EditorSession& session, std::size_t keysLeft, int columns, int rows) {
  session.keyboard.beforeEachKey = [&session, keysLeft, columns, rows] {
    if (session.keyboard.size() != keysLeft) return;
    requestScreenSize(session.editor, columns, rows);
    session.keyboard.beforeEachKey = nullptr;  // the last thing: it ends this function's captures
  };
}

void resize(EditorSession& session, int columns, int rows) {
  requestScreenSize(session.editor, columns, rows);
  takeRequestedScreenSize(session.editor);
}

TEST(ScreenSize, TwoHundredByFiftyHoldsLongerLinesAndMoreGroups) {
  EditorSession session({"ew"});
  resize(session, 200, 50);
  session.fillWorkspace(3, 5000);
  const ScreenLayout& layout = session.editor.state.layout;
  EXPECT_EQ(layout.residuesPerLine, 180);
  EXPECT_EQ(layout.linesPerScreen, 11);  // 47 rows of groups of 4
  EXPECT_EQ(layout.positionsPerScreen, 1980);
  EXPECT_EQ(session.rowNotShowingItsResidues(), "");
  EXPECT_EQ(session.row(6).substr(16 + 170, 10), std::string(6, '\xC4') + "180\xD9");
  EXPECT_EQ(session.row(50).substr(0, 8), " INSERT ");
  EXPECT_EQ(session.row(1).substr(30, 9), "Position ");
  session.press({PgDn, CtrlEnd});
  EXPECT_EQ(session.editor.state.currentPosition, 3960);
  EXPECT_EQ(session.editor.state.cursorRow, session.editor.state.layout.lastRow(1));
  EXPECT_EQ(session.rowNotShowingItsResidues(), "");
}

TEST(ScreenSize, AResizeKeepsTheCursorOnItsSequenceAndPosition) {
  EditorSession session({"ew"});
  resize(session, 200, 50);
  session.fillWorkspace(80, 20000);
  session.press({Keys(AltEquals.bytes + "15555\r"), Keys::byte(12)});  // Ctrl-L: the last one
  for (int i = 0; i < 30; ++i) session.press({Up});
  const int sequence = session.editor.state.currentSequence;
  ASSERT_EQ(sequence, 50);
  for (const auto& [columns, rows] : {std::pair(100, 30), std::pair(80, 25), std::pair(300, 100),
                                      std::pair(60, 20), std::pair(200, 50)}) {
    resizeWhenKeysLeft(session, 2, columns, rows);
    session.press({Right, Left});
    const EditorState& s = session.editor.state;
    EXPECT_EQ(session.editor.console.columns(), std::max(columns, 80));
    EXPECT_EQ(session.editor.console.rows(), std::max(rows, 25));
    EXPECT_EQ(s.currentSequence, sequence) << columns << " x " << rows;
    EXPECT_EQ(s.currentPosition, 15555) << columns << " x " << rows;
    EXPECT_EQ(session.rowNotShowingItsResidues(), "") << columns << " x " << rows;
    EXPECT_EQ(std::stoi(session.row(s.cursorRow).substr(13, 2)), sequence);
  }
}

TEST(ScreenSize, AResizeWhileABlockIsMarkedKeepsTheMarking) {
  EditorSession session({"ew"});
  resize(session, 120, 40);
  session.fillWorkspace(4, 3000);
  session.press({Down, Keys(AltEquals.bytes + "1000\r")});
  std::string rowTwo;
  bool markedBefore = false, unmarkedAfter = false;
  session.keyboard.beforeEachKey = [&] {
    if (session.keyboard.size() == 3) {  // the last Right and C to come
      requestScreenSize(session.editor, 200, 50);
    } else if (session.keyboard.size() == 1) {
      // The marked residues stand in the status colours again, the cursor's own not.
      const EditorState& s = session.editor.state;
      const Console& console = session.editor.console;
      const int column = s.layout.residueColumn + s.cursorColumn;
      const uint8_t marked = console.cell(column - 1, s.cursorRow).attribute;
      markedBefore = console.cell(column - 4, s.cursorRow).attribute == marked;
      unmarkedAfter = console.cell(column, s.cursorRow).attribute != marked;
      rowTwo = session.row(2).substr(0, 12);
    }
  };
  session.press({Keys(F7.bytes + Right.bytes + Right.bytes + Right.bytes + Right.bytes + "C")});
  EXPECT_EQ(session.editor.console.columns(), 200);
  EXPECT_EQ(rowTwo, " Mark BLOCK ");
  EXPECT_TRUE(markedBefore);
  EXPECT_TRUE(unmarkedAfter);
  EXPECT_EQ(session.editor.state.currentSequence, 2);
  EXPECT_EQ(session.editor.state.currentPosition, 1004);
  EXPECT_EQ(session.editor.block.blockLength, 4);
}

TEST(ScreenSize, AResizeDuringAQuestionIsTakenWhenTheCommandEnds) {
  EditorSession session({"ew"});
  session.fillWorkspace(3, 3000);
  int columnsDuringTheQuestion = 0;
  session.keyboard.beforeEachKey = [&] {
    if (session.keyboard.size() != 3) return;  // "0", Enter and Right to come
    requestScreenSize(session.editor, 160, 40);
    columnsDuringTheQuestion = session.editor.console.columns();
    session.keyboard.beforeEachKey = nullptr;
  };
  session.press({Keys(AltEquals.bytes + "700\r"), Right});
  EXPECT_EQ(columnsDuringTheQuestion, 80);
  EXPECT_EQ(session.editor.console.columns(), 160);
  EXPECT_EQ(session.editor.state.currentPosition, 701);
  EXPECT_EQ(session.rowNotShowingItsResidues(), "");
}

TEST(ScreenSize, WithOptionWThePagesReachPastTheLongestSequence) {
  EditorSession session({"ew"});
  session.fillWorkspace(3, 30000);
  session.press({CtrlJ});
  EXPECT_EQ(session.editor.state.currentPosition, 30001);  // the end marker
  session.press({CtrlPgDn, CtrlEnd});
  const int last = session.editor.state.currentPosition;
  EXPECT_GT(last, 30001 + 299);  // a page of 300 positions to extend into
  EXPECT_EQ(last, session.editor.state.layout.maxPosition);
  // Typing at the last residue of a sequence of 18,000 goes on past the default limit, the
  // cursor with it: as many pages as the sequence needs come.
  EditorSession typing({"ew"});
  typing.fillWorkspace(3, 18000);
  typing.press({Keys(AltEquals.bytes + "18000\r"), "ACGTACGTAC"});
  EXPECT_EQ(typing.sequence(1).length, 18011);
  EXPECT_EQ(typing.editor.state.currentPosition, 18010);
  typing.press({Right, Right});
  EXPECT_EQ(typing.editor.state.currentPosition, 18012);
  EXPECT_EQ(typing.rowNotShowingItsResidues(), "");
}

}  // namespace
}  // namespace koru::test
