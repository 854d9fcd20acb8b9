/*
 * Checks the F5 command, which inserts the reverse complement of the current sequence as a new
 * sequence directly below it. Each session is filled through setResidues, F5 is pressed, and the
 * tests compare slots, cursor, screen row or message. Refusals must leave the number of sequences
 * as it was.
 */
#include <gtest/gtest.h>

#include "editor/cursor.h"
#include "tests/support/session.h"

namespace koru::test {
namespace {

TEST(Complement, WritesTheReverseComplementIntoANewSequenceBelow) {
  struct Case {
    const char* residues;
    const char* complement;
  };
  // The result is read from the last residue back: ACGTU gives A for U, A for T, then C, G and T.
  // R and Y swap, case is kept, and M, K, W, S, the blank, '-', n and the \xDE marker stand for
  // themselves.
  const Case cases[] = {
      {"ACGTU", "AACGT"},
      {"acgRYn-", "-nRYcgt"},
      {"tury", "ryaa"},
      {"MKWS\xDE ", " \xDESWKM"},
  };
  for (const Case& c : cases) {
    EditorSession session;
    session.setResidues(1, c.residues);
    session.press({F5});
    ASSERT_EQ(session.editor.count(), 2) << c.residues;
    EXPECT_EQ(session.residues(1), c.residues);
    EXPECT_EQ(session.residues(2), c.complement);
    EXPECT_EQ(session.sequence(2).type, 'N');
    EXPECT_EQ(session.sequence(2).name, " ");
  }
}

TEST(Complement, TheNewSequenceGoesRightBelowAndTakesTheCursorAtTheSamePosition) {
  EditorSession session;
  session.setResidues(3, "TTTT");
  session.setResidues(2, "GGA");
  session.setResidues(1, "C");
  // The flag must be carried over to the new sequence, which is checked below together with GGA
  // becoming TCC and the old sequence 3 moving to slot 4.
  session.sequence(2).reversed = true;
  session.press({Down, Right, Right});  // sequence 2, position 3
  session.press({F5});
  ASSERT_EQ(session.editor.count(), 4);
  EXPECT_EQ(session.residues(3), "TCC");
  EXPECT_TRUE(session.sequence(3).reversed);
  EXPECT_EQ(session.residues(4), "TTTT");
  EXPECT_EQ(session.editor.state.currentSequence, 3);
  EXPECT_EQ(session.editor.state.currentPosition, 3);
  // Four sequences: line 1 of sequence 3 is row 5; the reversed arrow stands in column 16.
  EXPECT_EQ(session.row(5).substr(15, 5), "\x11TCC\x01");
}

TEST(Complement, RefusalsAndTheirMessages) {
  {
    EditorSession session;
    session.setResidues(21, "ACGT");
    // Type P would be refused as well, so the message about room shows that the limit of 21 is
    // tested before the type.
    session.sequence(1).type = 'P';
    session.press({F5});
    EXPECT_EQ(session.editor.state.messageText, "There's no room left to create a complement.");
    EXPECT_EQ(session.editor.count(), 21);
  }
  {
    EditorSession session;
    session.setResidues(1, "ACGT");
    session.system.memory = 0;
    session.press({F5});
    EXPECT_EQ(session.editor.state.messageText,
              "There's not enough memory to hold another sequence.");
    EXPECT_EQ(session.editor.count(), 1);
  }
  {
    EditorSession session;
    session.setResidues(1, "ACGT");
    session.sequence(1).type = 'P';
    session.press({F5});
    EXPECT_EQ(session.editor.state.messageText, "You can only complement a Nucleic Acid sequence.");
    EXPECT_EQ(session.editor.count(), 1);
  }
  {
    // With nothing to complement, F5 does nothing and gives no message.
    EditorSession session;  // one empty N sequence
    session.press({F5});
    EXPECT_EQ(session.editor.state.messageText, "");
    EXPECT_EQ(session.editor.count(), 1);
  }
}

TEST(Complement, IsNotUndoable) {
  EditorSession session;
  session.setResidues(1, "ACG");
  // Ctrl-U after F5 must neither remove the new line nor alter the source.
  session.press({F5, CtrlU});
  EXPECT_EQ(session.residues(2), "CGT");
  EXPECT_EQ(session.residues(1), "ACG");
}

TEST(Complement, AFullLengthSequence) {
  EditorSession session;
  // This makes MaxLength - 1 residues, the most that fit, as the end marker takes position
  // MaxLength. The position after it must still hold the fill value.
  session.setResidues(1, std::string(MaxLength - 2, 'A') + "G");
  session.press({F5});
  EXPECT_EQ(session.residues(2), "C" + std::string(MaxLength - 2, 'T'));
  EXPECT_EQ(residueAt(session.sequence(2), MaxLength), EndMarker);
  EXPECT_EQ(residueAt(session.sequence(2), MaxLength + 1), FillResidue);
}

}  // namespace
}  // namespace koru::test
