/*
 * Runs the commands that create, delete, retype, rename and renumber sequences, by sending the
 * keys a user would press and then checking the table, the current sequence and the screen. A
 * command may read an answer from the same key queue, so a test lists the command key and its
 * answer together, and an empty queue afterwards shows that nothing was left unread. Several tests
 * use a second key for the same command, such as Shift-F2 beside Alt-D. Refused and cancelled
 * commands are checked too, since they still redraw the screen.
 */
#include <gtest/gtest.h>

#include "tests/support/session.h"

namespace koru::test {
namespace {

TEST(Create, AboveTheCurrentSequenceWithoutAQuestion) {
  EditorSession session;
  session.setResidues(2, "TT");
  session.setResidues(1, "AA");
  // The cursor is on sequence 1 of 2, which is not the last, so there is no choice to offer. The
  // new sequence takes slot 1 and AA moves to slot 2; the current number stays 1 and so names the
  // new sequence.
  session.press({AltC});
  ASSERT_EQ(session.editor.table.count, 3);
  EXPECT_EQ(session.residues(1), "");
  EXPECT_EQ(session.residues(2), "AA");
  EXPECT_EQ(session.editor.state.currentSequence, 1);
}

TEST(Create, OnTheLastSequenceAsksInsertOrAppend) {
  // A lone sequence is also the last one, so the question comes up. Insert puts the new sequence
  // above AA, append puts it below and moves onto it, and either case of the letter works.
  for (const char* answer : {"i", "I"}) {
    EditorSession session;
    session.setResidues(1, "AA");
    session.press({AltC, answer});
    ASSERT_EQ(session.editor.table.count, 2);
    EXPECT_EQ(session.residues(1), "");
    EXPECT_EQ(session.residues(2), "AA");
  }
  for (const char* answer : {"a", "A"}) {
    EditorSession session;
    session.setResidues(1, "AA");
    session.press({AltC, answer});
    ASSERT_EQ(session.editor.table.count, 2);
    EXPECT_EQ(session.residues(1), "AA");
    EXPECT_EQ(session.editor.state.currentSequence, 2);
  }
  EditorSession ignored;
  // A two-byte key is no valid answer: it cancels the creation, and both of its bytes are taken.
  ignored.press({AltC, F3});
  EXPECT_EQ(ignored.editor.table.count, 1);
  EXPECT_TRUE(ignored.keyboard.empty());
}

TEST(Create, RefusedAt21AndWithoutMemory) {
  EditorSession full;
  full.setResidues(21, "A");
  full.press({AltC});
  EXPECT_EQ(full.editor.state.messageText, "Only 21 sequences allowed.");
  EXPECT_EQ(full.editor.table.count, 21);

  EditorSession starved;
  // One byte short of a record is enough to refuse. Duplicating needs a new record just as
  // creating does, so it gives the same message.
  starved.system.memory = RecordSize - 1;
  starved.press({ShiftF4});
  EXPECT_EQ(starved.editor.state.messageText,
            "There's not enough memory to hold another sequence.");
  EXPECT_EQ(starved.editor.table.count, 1);
}

TEST(Delete, KeepsTheWorkspaceNeverEmpty) {
  EditorSession empty;
  empty.press({AltD});  // the lone empty sequence: nothing is asked
  EXPECT_TRUE(empty.keyboard.empty());

  EditorSession one;
  one.setResidues(1, "ACGT");
  // The only sequence is emptied instead of removed, which keeps the count at 1. The length of 1
  // that remains is the end marker.
  one.press({AltD, "y"});
  EXPECT_EQ(one.editor.table.count, 1);
  EXPECT_EQ(one.sequence(1).length, 1);

  EditorSession last;
  last.setResidues(3, "GG");
  // Two steps down reach sequence 3, the last. Once it is deleted its number no longer exists, so
  // the current sequence must drop to 2.
  last.press({Down, Down, ShiftF2, "Y"});
  EXPECT_EQ(last.editor.table.count, 2);
  EXPECT_EQ(last.editor.state.currentSequence, 2);

  EditorSession refused;
  refused.setResidues(2, "GG");
  refused.press({AltD, "n"});
  EXPECT_EQ(refused.editor.table.count, 2);
}

// A line scroll leaves the window between two page boundaries; a Relayout redraw puts it back on
// the page that holds the cursor position.
TEST(Delete, AnotherAnswerStillLaysTheScreenOutAnew) {
  EditorSession session;
  session.setResidues(1, "ACGT");
  // Ctrl-End goes to position 660, the last cell of the page; Down then scrolls by one line of 60,
  // which gives position 720 and a window that starts after position 60.
  session.press({CtrlEnd, Down});
  ASSERT_EQ(session.editor.state.windowStart, 60);
  session.press({AltD, "n"});
  EXPECT_EQ(session.editor.table.count, 1);
  EXPECT_EQ(session.residues(1), "ACGT");
  // Position 720 lies on page 2, whose window starts after 660. It is the 60th position there,
  // hence column 60 of the first residue row, row 3.
  EXPECT_EQ(session.editor.state.windowStart, 660);
  EXPECT_EQ(session.editor.state.currentPosition, 720);
  EXPECT_EQ(session.editor.state.cursorColumn, 60);
  EXPECT_EQ(session.editor.state.cursorRow, 3);
}

TEST(Create, ACancelledOrRefusedCreationStillLaysTheScreenOutAnew) {
  EditorSession cancelled;
  cancelled.press({CtrlEnd, Down});
  ASSERT_EQ(cancelled.editor.state.windowStart, 60);
  // An answer that is neither insert nor append creates nothing, but the window still returns to a
  // page boundary.
  cancelled.press({AltC, "x"});
  EXPECT_EQ(cancelled.editor.table.count, 1);
  EXPECT_EQ(cancelled.editor.state.windowStart, 660);
  EXPECT_EQ(cancelled.editor.state.currentPosition, 720);

  EditorSession starved;
  starved.press({CtrlEnd, Down});
  // Memory is cut only after the scroll, so that the refusal meets a window that is out of line
  // with the pages.
  starved.system.memory = RecordSize - 1;
  starved.press({AltF8});
  EXPECT_EQ(starved.editor.state.messageText,
            "There's not enough memory to hold another sequence.");
  EXPECT_EQ(starved.editor.table.count, 1);
  EXPECT_EQ(starved.editor.state.windowStart, 660);
  EXPECT_EQ(starved.editor.state.currentPosition, 720);
}

TEST(Retype, CyclesWithCursorKeysAndEndsOnALetterOrReturn) {
  EditorSession session;
  // The steps fit the cycle A, N, P, T: two forward from N give T, three back from T give A, and
  // two forward from A give P. Numbering goes off with T and is on again with P.
  session.press({AltT, Right, Right, Enter});
  EXPECT_EQ(session.sequence(1).type, 'T');
  EXPECT_TRUE(session.sequence(1).numberingOff);
  EXPECT_EQ(session.row(3)[11], 'T');
  session.press({AltT, Left, Left, Left, Enter});
  EXPECT_EQ(session.sequence(1).type, 'A');
  session.press({AltT, Down, Down, Enter});
  EXPECT_EQ(session.sequence(1).type, 'P');
  EXPECT_FALSE(session.sequence(1).numberingOff);
  // A letter chooses the type directly and ends the command without Enter; a small letter is
  // accepted.
  session.press({AltF4, "n"});
  EXPECT_EQ(session.sequence(1).type, 'N');

  session.press({ShiftF5, AltT, "N"});  // a reversed sequence keeps its numbering off
  EXPECT_TRUE(session.sequence(1).numberingOff);
}

TEST(Rename, StoresAtMost64CharactersAndAnEmptyLineKeepsTheName) {
  EditorSession session;
  // Of the 70 characters typed 64 are stored, and the label on the screen shows only the first ten
  // of a name.
  session.press({AltN, std::string(70, 'x'), Enter});
  EXPECT_EQ(session.sequence(1).name, std::string(64, 'x'));
  session.press({CtrlF4, Enter});
  EXPECT_EQ(session.sequence(1).name, std::string(64, 'x'));
  session.press({AltN, "HUMAN globin", Enter});
  EXPECT_EQ(session.row(3).substr(0, 10), "HUMAN glob");
  // A single blank is an answer and replaces the name, whereas Enter alone leaves it as it was.
  session.press({AltN, " ", Enter});
  EXPECT_EQ(session.sequence(1).name, " ");
}

TEST(Renumber, AcceptsRealNumbersAndIgnoresTheRest) {
  EditorSession session;
  session.press({AltB, "-25", Enter});
  // The start number is a real number and may be negative, zero or a fraction. The values used
  // here have exact binary forms, so they can be compared for equality.
  EXPECT_EQ(session.sequence(1).startNumber, -25.0);
  session.press({AltB, "0", Enter});
  EXPECT_EQ(session.sequence(1).startNumber, 0.0);
  session.press({AltB, "1.5", Enter});
  EXPECT_EQ(session.sequence(1).startNumber, 1.5);
  // Text that is no number is dropped without a change, so the 1.5 from the answer before is still
  // there.
  session.press({CtrlF3, "ten", Enter});
  EXPECT_EQ(session.sequence(1).startNumber, 1.5);
  session.press({AltB, "  7", Enter});  // leading blanks, as in every other number answer
  EXPECT_EQ(session.sequence(1).startNumber, 7.0);
}

}  // namespace
}  // namespace koru::test
