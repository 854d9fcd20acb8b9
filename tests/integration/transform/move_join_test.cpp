/*
 * Checks two commands that ask for a sequence number: move, on Alt-M or Shift-F8, and join, on
 * Alt-F7. Move changes the order of the slots and takes the cursor along; join copies the tail
 * from the cursor onto the end of the chosen sequence and can be undone with Ctrl-U. Both ask
 * again after a number out of range and are cancelled by an empty answer. A script that ends while
 * a question is open throws ScriptExhausted, which the tests use to inspect the prompt.
 */
#include <gtest/gtest.h>

#include "editor/cursor.h"
#include "tests/support/session.h"

namespace koru::test {
namespace {

// Five sequences named after their slots, the cursor on sequence `current`.
void fiveSequences(EditorSession& session, int current) {
  // The residues identify a sequence too: slot 1 gets "B" and slot 5 gets "FFFFF", so letter and
  // length both tell where it started.
  for (int slot = 5; slot >= 1; --slot)
    session.setResidues(slot, std::string(slot, static_cast<char>('A' + slot)));
  for (int slot = 1; slot <= 5; ++slot) session.sequence(slot).name = std::to_string(slot);
  for (int slot = 1; slot < current; ++slot) session.press({Down});
}

// Each name is one digit, so the joined string reads as the order of the original slots: "15234"
// means that the fifth now stands second.
std::string names(EditorSession& session) {
  std::string result;
  for (int slot = 1; slot <= session.editor.count(); ++slot) result += session.sequence(slot).name;
  return result;
}

TEST(Move, SequenceFiveToTwoShiftsTheOthersDownAndTheCursorFollows) {
  EditorSession session;
  fiveSequences(session, 5);
  session.press({Right, AltM, "2", Enter});
  EXPECT_EQ(names(session), "15234");
  EXPECT_EQ(session.editor.state.currentSequence, 2);
  EXPECT_EQ(session.editor.state.currentPosition, 2);
  EXPECT_EQ(session.residues(2), "FFFFF");
  // Five sequences: row 4 is line 1 of sequence 2.
  EXPECT_EQ(session.row(4).substr(9, 6), "5 N  2");
  EXPECT_EQ(session.row(4).substr(16, 6), "FFFFF\x01");
}

TEST(Move, DownwardsWithShiftF8) {
  EditorSession session;
  fiveSequences(session, 1);
  session.press({ShiftF8, "4", Enter});
  // Taking 1 out closes the gap, so 2, 3 and 4 each move up one and 1 lands in slot 4 itself, not
  // before the old fourth.
  EXPECT_EQ(names(session), "23415");
  EXPECT_EQ(session.editor.state.currentSequence, 4);
}

TEST(Move, AnOutOfRangeNumberAsksAgain) {
  EditorSession session;
  fiveSequences(session, 2);
  EXPECT_THROW(session.press({AltM, "6", Enter}), ScriptExhausted);  // asked again
  EXPECT_EQ(session.editor.state.messageText, "The number is out of range.");
  EXPECT_EQ(session.row(1).substr(0, 64),
            "Where would you like to move sequence #2 to ?    <RET> to cancel");
  EXPECT_EQ(session.row(2).substr(0, 2), "> ");
  EXPECT_EQ(names(session), "12345");

  // A fresh session is needed because the exception left the first one in the middle of its
  // question.
  EditorSession again;
  fiveSequences(again, 2);
  // Each message is ended by a key, which it consumes.
  again.press({AltM, "0", Enter, " ", "x", Enter, " ", "5", Enter});
  // 0 and x are both refused and 5 is accepted: sequence 2 leaves 1345 and goes behind the last.
  EXPECT_EQ(names(again), "13452");
}

TEST(Move, CancelledOrToTheSamePlaceChangesNothing) {
  EditorSession session;
  fiveSequences(session, 3);
  session.press({AltM, Enter});
  session.press({AltM, "3", Enter});
  EXPECT_EQ(names(session), "12345");
  // The prompt covered row 1, so the status line has to be drawn again.
  EXPECT_EQ(session.row(1).substr(6, 12), "Sequence  3 ");
}

TEST(Move, NeedsTwoSequences) {
  EditorSession session;
  session.press({AltM});
  EXPECT_EQ(session.editor.state.messageText, "You need at least two sequences to use move.");
}

TEST(Join, AsksWhereToAppend) {
  EditorSession session;
  session.setResidues(1, "ACGT");
  EXPECT_THROW(session.press({Right, AltF7}), ScriptExhausted);  // waits for the answer
  EXPECT_EQ(session.row(1).substr(0, 66),
            "Where would you like to append sequence #1 to ?    <RET> to cancel");
  EXPECT_EQ(session.row(2).substr(0, 2), "> ");
}

TEST(Join, TheTailFromTheCursorGoesOntoTheEndOfTheDestination) {
  EditorSession session;
  session.setResidues(2, "TTT");
  session.setResidues(1, "ACGT");
  // One Right puts the cursor on position 2, so CGT is copied; the source and the cursor stay as
  // they were.
  session.press({Right, AltF7, "2", Enter});
  EXPECT_EQ(session.residues(2), "TTTCGT");
  EXPECT_EQ(session.residues(1), "ACGT");
  EXPECT_EQ(session.editor.state.currentSequence, 1);
  EXPECT_EQ(session.editor.state.currentPosition, 2);
  EXPECT_EQ(session.row(4).substr(16, 8), "TTTCGT\x01.");
  EXPECT_EQ(session.row(1).substr(6, 9), "Sequence ");
}

TEST(Join, OnTheLastResidueAppendsOneAndCtrlURestoresTheDestination) {
  EditorSession session;
  session.setResidues(2, "TTT");
  session.setResidues(1, "ACGT");
  session.press({Right, Right, Right, AltF7, "2", Enter});
  EXPECT_EQ(session.residues(2), "TTTT");
  session.press({CtrlU});
  EXPECT_EQ(session.residues(2), "TTT");
  EXPECT_EQ(session.residues(1), "ACGT");
  EXPECT_EQ(session.row(4).substr(16, 5), "TTT\x01.");
}

TEST(Join, AfterAJoinAnotherEditIsWhatCtrlUUndoes) {
  EditorSession session;
  session.setResidues(2, "TTT");
  session.setResidues(1, "ACGT");
  // The join appends all of ACGT, then G is typed into sequence 1. Ctrl-U takes back just the G,
  // as one edit is remembered at a time here, and the joined residues stay.
  session.press({AltF7, "2", Enter, "G", CtrlU});
  EXPECT_EQ(session.residues(1), "ACGT");
  EXPECT_EQ(session.residues(2), "TTTACGT");
}

TEST(Join, OntoItselfDoublesTheTailAndKeepsItsEndMarker) {
  EditorSession session;
  session.setResidues(1, "ACGT");
  // From position 3 the tail is GT. Source and destination are the same record, so the copy must
  // not run on into what it has just appended; 6 residues and the end marker make length 7.
  session.press({Right, Right, AltF7, "1", Enter});
  EXPECT_EQ(session.residues(1), "ACGTGT");
  const SequenceRecord& record = session.sequence(1);
  EXPECT_EQ(record.length, 7);
  EXPECT_EQ(residueAt(record, 7), EndMarker);
  EXPECT_EQ(residueAt(record, 8), FillResidue);
  session.press({CtrlU});
  EXPECT_EQ(session.residues(1), "ACGT");
}

TEST(Join, RefusalsAndTheirMessages) {
  EditorSession session;
  session.setResidues(2, std::string(MaxLength - 3, 'T'));  // length 17998
  session.setResidues(1, "ACGT");
  // Ctrl-J takes the cursor behind the last residue, where the tail is empty, and the refusal
  // comes before any question.
  session.press({CtrlJ, AltF7});
  EXPECT_EQ(session.editor.state.messageText,
            "You're beyond the end of the sequence so there's nothing to join!");
  session.press({CtrlHome, AltF7, "3", Enter, " ", Enter});  // asked again, then cancelled
  EXPECT_EQ(session.editor.state.messageText, "That number is out of range.");
  EXPECT_EQ(session.residues(1), "ACGT");
  session.press({AltF7, "2", Enter});  // 17998 + 4 is above the limit
  EXPECT_EQ(session.editor.state.messageText,
            "The result of that join would exceed the maximum sequence length allowed");
  EXPECT_EQ(session.sequence(2).length, MaxLength - 2);
  // A refused join must leave nothing for Ctrl-U that would change the destination.
  session.press({CtrlU});
  EXPECT_EQ(session.sequence(2).length, MaxLength - 2);
  // From position 3 the tail has 2 residues, and 17998 + 2 just reaches the limit.
  session.press({Right, Right, AltF7, "2", Enter});  // exactly 18,000 is allowed
  EXPECT_EQ(session.sequence(2).length, MaxLength);
  EXPECT_EQ(session.residues(2).substr(MaxLength - 3), "GT");
}

}  // namespace
}  // namespace koru::test
