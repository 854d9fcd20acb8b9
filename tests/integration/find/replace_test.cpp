/*
 * Drives the F9 replacement through editor sessions: F9 asks for a character, then for what
 * replaces it, and the change runs from the cursor to the end of the sequence. F9 as the second
 * answer removes the character instead. Tests compare the residues, the prompts, the cursor and
 * the redrawn rows, and check that one CtrlU takes the whole change back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/session.h"

namespace koru::test {
namespace {

// DEL as a single byte, as opposed to the two-byte Del key; both are tried below.
const Keys DelKey = Keys::byte(127);
// The byte stored in the sequence, and shown on screen, where the user answers with DEL.
const std::string Marker = "\xDE";

std::string rowOf(std::string text) {
  text.resize(80, ' ');
  return text;
}

// F9 and its two answers from position `from`.
struct ReplaceCase {
  const char* name;
  std::string residues;
  int from;
  std::vector<Keys> answers;
  std::string expected;
};

class Replace : public testing::TestWithParam<ReplaceCase> {};

TEST_P(Replace, ChangesTheSequenceFromTheCursorOn) {
  const ReplaceCase& c = GetParam();
  EditorSession session;
  session.setResidues(1, c.residues);
  // The cursor starts at 1, so from - 1 steps reach the wanted position; 5 on "ACGT" is the end
  // marker.
  for (int i = 1; i < c.from; ++i) session.press({Right});
  // The answers vary in number, so they are queued beforehand and the empty press runs them.
  session.keyboard.pushText(F9.bytes);
  for (const Keys& k : c.answers) session.keyboard.pushText(k.bytes);
  session.press({});
  EXPECT_EQ(session.residues(1), c.expected);
  EXPECT_EQ(session.editor.state.currentPosition, c.from);  // the cursor stays
  EXPECT_EQ(session.row(1).substr(6, 9), "Sequence ");
  EXPECT_TRUE(session.keyboard.empty());
}

// From position 3 of "GCGTAGGT" the G at 1 is kept and those at 3, 6 and 7 become T. Removing A
// from position 2 of "AACGAATA" leaves "ACGT". Cases that ignore the command must still use up
// their keys.
INSTANTIATE_TEST_SUITE_P(
    Answers, Replace,
    testing::Values(
        ReplaceCase{"OnlyFromTheCursor", "GCGTAGGT", 3, {"G", "T"}, "GCTTATTT"},
        ReplaceCase{"NullRemovesEveryOccurrence", "AACGAATA", 2, {"A", F9}, "ACGT"},
        ReplaceCase{
            "DelSelectsTheSegmentMarker", "A" + Marker + "C" + Marker, 1, {DelKey, "-"}, "A-C-"},
        ReplaceCase{"DelReplacesByTheSegmentMarker", "A-C", 1, {"-", DelKey}, "A" + Marker + "C"},
        // A terminal's Delete key arrives as the two-byte Del and stands for DEL too.
        ReplaceCase{"DelKeySelectsTheSegmentMarker", "A" + Marker + "C", 1, {Del, "-"}, "A-C"},
        ReplaceCase{"DelKeyReplacesByTheSegmentMarker", "A-C", 1, {"-", Del}, "A" + Marker + "C"},
        ReplaceCase{"CaseMatters", "aAa", 1, {"a", "G"}, "GAG"},
        ReplaceCase{"ReplacementNeedNotBeTypeable", "ACA", 1, {"A", "["}, "[C["},
        ReplaceCase{"RetAsFirstKeyIgnores", "ACGT", 1, {Enter}, "ACGT"},
        ReplaceCase{"TwoByteFirstKeyIgnores", "ACGT", 1, {F5}, "ACGT"},
        ReplaceCase{"BracketIsNoResidueCharacter", "A[C", 1, {"["}, "A[C"},
        ReplaceCase{"RetAsSecondKeyIgnores", "ACGT", 1, {"A", Enter}, "ACGT"},
        ReplaceCase{"EscAsSecondKeyIgnores", "ACGT", 1, {"A", Esc}, "ACGT"},
        ReplaceCase{"OtherTwoByteSecondKeyIgnores", "ACGT", 1, {"A", F5}, "ACGT"},
        ReplaceCase{"NullOnTheEndMarker", "ACGT", 5, {"A", F9}, "ACGT"}),
    [](const testing::TestParamInfo<ReplaceCase>& info) { return info.param.name; });

TEST(Replace, AsksForTheCharacterThenItsReplacement) {
  EditorSession session;
  session.setResidues(1, "ACGT");
  EXPECT_THROW(session.press({F9}), ScriptExhausted);
  EXPECT_EQ(session.row(1),
            rowOf("REPLACE   What character would you like to replace?  Type <RET> to ignore"));
  EXPECT_EQ(session.row(2), rowOf(">"));

  EditorSession second;
  second.setResidues(1, "ACGT");
  // The second prompt names the chosen character, and DEL appears there as the marker glyph.
  EXPECT_THROW(second.press({F9, DelKey}), ScriptExhausted);
  EXPECT_EQ(second.row(1),
            rowOf("REPLACE  Enter a  replacement for \xDE   <F9> for null   <RET> to ignore"));
  EXPECT_EQ(second.row(2), rowOf(">"));
}

TEST(Replace, CtrlUUndoesItInOneStep) {
  for (const Keys& replacement : {Keys("T"), F9}) {
    EditorSession session;
    session.setResidues(1, "AACGAATA");
    // From position 2 four As are changed or removed, yet a single CtrlU must restore them,
    // including the length.
    session.press({Right, F9, "A", replacement});
    EXPECT_NE(session.residues(1), "AACGAATA");
    session.press({CtrlU});
    EXPECT_EQ(session.residues(1), "AACGAATA");
    EXPECT_EQ(session.row(3).substr(16, 9), "AACGAATA\x01");
  }
}

TEST(Replace, NullShortensTheSequenceOnScreen) {
  EditorSession session;
  session.setResidues(1, "AACGAATA");
  session.press({F9, "A", F9});
  // The length counts the end marker: CGT and the marker make 4.
  EXPECT_EQ(session.editor.table[1].length, 4);
  EXPECT_EQ(session.row(3).substr(16, 10), "CGT\x01......");
}

}  // namespace
}  // namespace koru::test
