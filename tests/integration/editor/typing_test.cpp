/*
 * Scripted keys are pressed on an EditorSession, and the outcome is read back from the stored
 * residues, the cursor, the message line or the rows of the screen. A test first stores residues
 * in sequence 1 where it needs them. A session keeps its mode, cursor and undo state from one
 * press to the next, so the order of presses matters. Stored lengths count the end marker: 17999
 * residues have length 18000.
 */
#include <gtest/gtest.h>

#include "editor/cursor.h"
#include "tests/support/session.h"

namespace koru::test {
namespace {

const std::string Inhibited = "   *** INPUT Inhibited ***   ";

// Residues and the column after a key script on a sequence set up beforehand.
struct EditCase {
  // GoogleTest makes this the last part of the test's name, so it must be unique and hold only
  // letters, digits and underscores.
  const char* name;
  std::string start;
  std::vector<Keys> keys;
  std::string expected;
  int expectedColumn;
  // Without this GoogleTest would print a failing case as the raw bytes of the struct.
  friend void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }
};

class Edits : public testing::TestWithParam<EditCase> {};

TEST_P(Edits, ChangeTheSequenceAsTheKeySays) {
  const EditCase& c = GetParam();
  EditorSession session;
  session.setResidues(1, c.start);
  for (const Keys& k : c.keys) session.press({k});
  EXPECT_EQ(session.residues(1), c.expected);
  EXPECT_EQ(session.editor.state.cursorColumn, c.expectedColumn);
}

// CtrlY on column 2 of 70 A's and a C removes columns 2 to 60 of the line, 59 residues, and leaves
// 71 - 59 = 12. Tab on column 2 inserts 10 spaces and lands on 12, but in typeover it blanks
// columns 2 to 4 of ACGT and stops on the end marker at 5. CtrlE with the cursor on 5 fills 3 and
// 4 with gaps, so that the end marker comes to lie under the cursor.
INSTANTIATE_TEST_SUITE_P(
    Keys, Edits,
    testing::Values(
        EditCase{"InsertAtEnd", "", {"ACGT"}, "ACGT", 5},
        EditCase{"InsertInside", "AT", {Right, "G"}, "AGT", 3},
        EditCase{"TypeoverReplaces", "ACGT", {Ins, "TT"}, "TTGT", 3},
        EditCase{"TypeoverOnLastResidueStays", "AC", {Ins, Right, "G"}, "AG", 2},
        EditCase{"DeleteInside", "ACGT", {Right, Del}, "AGT", 2},
        EditCase{"DeleteLast", "ACGT", {Right, Right, Right, Del}, "ACG", 4},
        EditCase{"BackspaceOnEndMarker", "ACGT", {Right, Right, Right, Right, Backspace}, "ACG", 4},
        EditCase{"BackspaceInside", "ACGT", {Right, Right, Backspace}, "AGT", 2},
        EditCase{"TabInserts", "AC", {Right, Tab}, "A          C", 12},
        EditCase{"TabTypeoverStopsAtEnd", "ACGT", {Ins, Right, Tab}, "A   ", 5},
        EditCase{"CtrlYToLineEnd",
                 std::string(70, 'A') + "C",
                 {Right, CtrlY},
                 std::string(11, 'A') + "C",
                 2},
        EditCase{"CtrlZCuts", "ACGT", {Right, Right, CtrlZ}, "AC", 3},
        EditCase{"ExtendWithGaps", "AC", {Right, Right, Right, Right, CtrlE}, "AC  ", 5},
        EditCase{"AdvanceFirstResidue", "   ACG", {CtrlRight, CtrlA}, "          ACG", 11},
        EditCase{"SlideRight", "AC", {"]"}, " AC", 1}, EditCase{"SlideLeft", " AC", {"["}, "AC", 1},
        EditCase{"SegmentMarker",
                 "AC",
                 {Right, AltMinus},
                 "A\xDE"
                 "C",
                 3},
        EditCase{"CapitalsToEnd", "acgt", {Right, CtrlF5}, "aCGT", 2},
        EditCase{"SmallLettersToEnd", "ACGT", {Right, Right, CtrlF6}, "ACgt", 3},
        EditCase{"RemoveDigitsAndSpaces", "A1 C2 G", {AltF2}, "ACG", 1},
        EditCase{"ReverseResidues", "ACGT", {AltF5}, "TGCA", 1},
        EditCase{"ShiftTabInserts60", "AC", {Right, ShiftTab}, "A" + std::string(60, ' ') + "C", 2},
        EditCase{"ProtectIgnoresLetters", "AC", {Enter, "G-"}, "-AC", 2},
        EditCase{"ProtectDeletesGapsOnly", "-A", {Enter, Del, Del}, "A", 1},
        EditCase{"ProtectInsertsEvenInTypeover", "AC", {Ins, Enter, "-"}, "-AC", 2}),
    [](const testing::TestParamInfo<EditCase>& info) { return info.param.name; });

// Closing up must not shift what follows a segment marker: the two spaces taken out of A B C come
// back in front of the marker, which stays at position 6. With no marker the sequence shrinks from
// 5 residues to 3.
TEST(Typing, F2ClosesSpacesUpToTheSegmentMarker) {
  EditorSession withMarker;
  withMarker.setResidues(1, "A B C\xDEG");
  withMarker.press({F2});
  EXPECT_EQ(withMarker.residues(1), "ABC  \xDEG");

  EditorSession withoutMarker;
  withoutMarker.setResidues(1, "A B C");
  withoutMarker.press({F2});
  EXPECT_EQ(withoutMarker.residues(1), "ABC");
}

TEST(Typing, TypedResidueAtEndTouchesOnlyTwoCells) {
  EditorSession session;
  session.press({"ACG"});
  // Index 16 is screen column 17, the cell of residue 1; the end marker shows as \x01 and the
  // cells after it as dots.
  EXPECT_EQ(session.row(3).substr(16, 6), "ACG\x01..");
}

TEST(Typing, ARefusedStepAfterTheLastResidueLeavesTheTypedCharacterShown) {
  EditorSession session;
  session.setResidues(1, std::string(17879, 'A'));
  goToPosition(session.editor, 17820);
  session.press({Down});  // the window scrolls to 17221 .. 17880, which lies on the last page
  ASSERT_EQ(session.editor.state.currentPosition, 17880);
  ASSERT_EQ(session.editor.state.currentPage, session.editor.state.layout.pageCount);
  session.press({"C"});  // typed on the end marker; the step right is refused
  // The C took the end marker's place at 17880 and pushed it on by one, so the length grows
  // although the cursor can't follow.
  EXPECT_EQ(session.sequence(1).length, 17881);
  EXPECT_EQ(session.editor.state.currentPosition, 17880);
  EXPECT_EQ(session.row(23)[75], 'C');  // column 60 of the last line shows what is stored
}

TEST(Typing, TypeoverOnEndMarkerIsInhibited) {
  EditorSession session;
  session.setResidues(1, "AC");
  session.press({Ins, Right, Right, "G"});
  EXPECT_EQ(session.residues(1), "AC");
  // The notice waited 450 ms on the virtual clock and was then cleared.
  EXPECT_GE(session.clock.elapsed, 450);
  EXPECT_EQ(session.row(25).substr(0, 8), "TYPEOVER");
}

TEST(Typing, LimitsShowTheirMessages) {
  struct Case {
    std::string start;
    std::vector<Keys> keys;
    std::string message;
  };
  // 17999 residues and the end marker fill the 18,000 places, so another letter or a slide to the
  // right has no room; SHIFT-TAB would make 17941 + 60 = 18001 residues.
  const Case cases[] = {
      {std::string(17999, 'A'),
       {"C"},
       "**** WARNING the sequence is at maximum length already; you must break-it-up!"},
      {std::string(17941, 'A'), {ShiftTab}, "The sequence is too large to use SHIFT-TAB."},
      {std::string(17999, 'A'), {"]"}, "That sequence is too long to slide any further."},
      {"AC", {"["}, "That sequence is already as far left as possible."},
  };
  for (const Case& c : cases) {
    EditorSession session;
    session.setResidues(1, c.start);
    // Cleared so that only a message brought by the keys below can match.
    session.editor.state.messageText.clear();
    for (const Keys& k : c.keys) session.press({k});
    EXPECT_EQ(session.editor.state.messageText, c.message);
    EXPECT_EQ(session.residues(1), c.start);
  }
  EditorSession advance;
  // The first A would go from position 2 to the cursor's 11, nine places on, which makes 1 + 9 +
  // 17990 = 18000 residues, one too many.
  advance.setResidues(1, " " + std::string(17990, 'A'));
  advance.press({CtrlRight, CtrlA});
  EXPECT_EQ(advance.editor.state.messageText, "There's not enough room to advance that far");
}

// INPUT, RESTORE and GET can make 18,000 residues, one more than typing: extending beyond them
// neither shortens the sequence nor writes past it.
TEST(Typing, ExtendingASequenceLongerThanTypingMakesLeavesIt) {
  for (const Keys& extend : {CtrlE, AltE}) {
    EditorSession session;
    session.setResidues(1, std::string(MaxLength, 'A'));
    // Position 18005 lies past the end marker at 18001; extending up to it would run beyond the
    // 18,000 residues.
    session.press({AltEquals, "18005", Enter, extend});
    EXPECT_EQ(session.sequence(1).length, MaxLength + 1);
    EXPECT_EQ(residueAt(session.sequence(1), MaxLength + 1), EndMarker);
    EXPECT_EQ(residueAt(session.sequence(1), MaxLength + 2), FillResidue);
    session.press({CtrlU});
    EXPECT_EQ(session.sequence(1).length, MaxLength + 1);
  }
}

// Tab adds 10 spaces: 17988 residues become 17998, with length 17999, while 17989 would become
// 17999 and are refused, although typing can reach that count.
TEST(Typing, TabAtTheLengthLimit) {
  EditorSession refused;
  refused.setResidues(1, std::string(17989, 'A'));
  refused.press({Tab});
  EXPECT_EQ(refused.sequence(1).length, 17990);

  EditorSession accepted;
  accepted.setResidues(1, std::string(17988, 'A'));
  accepted.press({Tab});
  EXPECT_EQ(accepted.sequence(1).length, 17999);
}

TEST(Typing, ModeNamesOnRow25) {
  EditorSession session;
  EXPECT_EQ(session.row(25).substr(0, 8), " INSERT ");
  session.press({Ins});
  EXPECT_EQ(session.row(25).substr(0, 8), "TYPEOVER");
  session.press({Enter});
  EXPECT_EQ(session.row(25).substr(0, 8), " PROTECT");
  session.press({Ins});  // Ins does nothing in PROTECT
  // Leaving PROTECT brings back the mode from before it. Had Ins switched the mode meanwhile,
  // INSERT would show here.
  session.press({Enter});
  EXPECT_EQ(session.row(25).substr(0, 8), "TYPEOVER");
}

TEST(Typing, OrientationFlagOnlyChangesTheArrow) {
  EditorSession session;
  session.setResidues(1, "ACGT");
  session.press({ShiftF5});
  EXPECT_EQ(session.residues(1), "ACGT");
  EXPECT_TRUE(session.sequence(1).reversed);
  EXPECT_TRUE(session.sequence(1).numberingOff);
  // Index 15 is the cell left of the first residue; \x11 is the arrow to the left and \x10 the one
  // to the right.
  EXPECT_EQ(session.row(3)[15], '\x11');
  session.press({AltF5});  // reversing toggles both flags back
  EXPECT_EQ(session.residues(1), "TGCA");
  EXPECT_FALSE(session.sequence(1).reversed);
  EXPECT_FALSE(session.sequence(1).numberingOff);
  EXPECT_EQ(session.row(3)[15], '\x10');
}

TEST(Undo, RestoresTheSequenceAndTheCursorOnce) {
  EditorSession session;
  session.setResidues(1, "ACGT");
  session.press({Right, "T"});
  EXPECT_EQ(session.residues(1), "ATCGT");
  session.press({CtrlU});
  EXPECT_EQ(session.residues(1), "ACGT");
  EXPECT_EQ(session.editor.state.cursorColumn, 2);
  session.press({"G", Right, CtrlU});  // a cursor move in between: nothing to undo
  EXPECT_EQ(session.residues(1), "AGCGT");
  // Del takes the G at column 4 and the first CtrlU puts it back. The second finds nothing to
  // undo; if it redid the deletion, AGCT would be left.
  session.press({Del, CtrlU, CtrlU});
  EXPECT_EQ(session.residues(1), "AGCGT");
}

TEST(Undo, BackspaceBeyondTheEndChangesNothingSoCtrlULeavesTheCursor) {
  EditorSession session;
  session.setResidues(1, "ACGT");
  session.press({Right, Right, Right, Right, Right, Right});  // position 7, beyond the end marker
  session.press({Backspace});  // moves left, then INPUT Inhibited: the sequence is unchanged
  ASSERT_EQ(session.editor.state.cursorColumn, 6);
  EXPECT_FALSE(session.editor.state.undoable);
  session.press({CtrlU});
  EXPECT_EQ(session.editor.state.cursorColumn, 6);
  EXPECT_EQ(session.residues(1), "ACGT");

  session.press({CtrlJ, Backspace, CtrlU});  // a Backspace that deletes is undone with its cursor
  EXPECT_EQ(session.residues(1), "ACGT");
  EXPECT_EQ(session.editor.state.cursorColumn, 5);
}

// A notice from the keyboard (Alt keys that come as letters) is shown on the message line after
// the key that brought it has taken effect.
TEST(Typing, TheKeyboardsNoticeFollowsItsKey) {
  EditorSession session;
  session.keyboard.notice = "Was that Alt-S?";
  session.press({"\xa2"});
  EXPECT_EQ(session.residues(1), "\xa2");
  EXPECT_EQ(session.editor.state.messageText, "Was that Alt-S?");
  session.press({"a"});
  // Two literals, because in one the hex escape would run on into the letter a.
  EXPECT_EQ(session.residues(1),
            "\xa2"
            "a");
}

}  // namespace
}  // namespace koru::test
