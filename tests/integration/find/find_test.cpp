/*
 * Drives the F8 search through whole editor sessions: keys go in, and the cursor position,
 * remembered text, message and screen rows are checked. The search starts one position after the
 * cursor, stays within the current sequence and does not wrap round. A text once entered is kept
 * in searchText and offered at the next F8, so several tests press F8 twice in one session. Where
 * a prompt itself is under test, the script stops short and ScriptExhausted leaves the prompt on
 * screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/session.h"

namespace koru::test {
namespace {

std::string rowOf(std::string text) {
  text.resize(80, ' ');
  return text;
}

// A search typed after F8 from position 1, and where the cursor ends up (0: not found, the
// cursor stays and the message names the text).
struct FindCase {
  // Also becomes the suffix of the generated test name, so it must be unique and made of letters,
  // digits or underscores.
  const char* name;
  std::string residues;
  std::string text;
  int expectedPosition;
};

// Shares its suite name with no plain TEST: INSTANTIATE_TEST_SUITE_P puts the prefix Texts before
// Find, which keeps these cases apart from the TEST(Find, ...) ones below.
class Find : public testing::TestWithParam<FindCase> {};

TEST_P(Find, MovesToTheNextOccurrence) {
  const FindCase& c = GetParam();
  EditorSession session;
  session.setResidues(1, c.residues);
  session.press({F8, Keys(c.text), Enter});
  // The text is remembered even when it was not found.
  EXPECT_EQ(session.editor.searchText, c.text);
  if (c.expectedPosition == 0) {
    EXPECT_EQ(session.editor.state.currentPosition, 1);
    EXPECT_EQ(session.editor.state.messageText, "Sequence # 1 doesn't have " + c.text);
  } else {
    EXPECT_EQ(session.editor.state.currentPosition, c.expectedPosition);
    EXPECT_EQ(session.editor.state.messageText, "");
  }
  // Searching must leave the residues as they were.
  EXPECT_EQ(session.residues(1), c.residues);
}

// In "ACGTACGT" the ACG under the cursor at 1 is passed over and the one at 5 is found. "ACGTAC"
// has ACG at 1 alone, so the answer is 0: the search neither wraps nor completes a match beyond
// the end.
INSTANTIATE_TEST_SUITE_P(
    Texts, Find,
    testing::Values(FindCase{"AfterTheCursor", "ACGTACGT", "ACG", 5},
                    FindCase{"NotAtTheCursorItself", "AACGT", "A", 2},
                    FindCase{"AtTheNextPosition", "TACGT", "ACG", 2},
                    FindCase{"EndingOnTheLastResidue", "ACGT", "GT", 3},
                    FindCase{"NotPastTheEndMarker", "ACGTAC", "ACG", 0},
                    FindCase{"CaseMatters", "ACGTacgt", "acg", 5},
                    FindCase{"LowerCaseDoesNotFindCapitals", "ACGT", "cg", 0},
                    FindCase{"AmbiguityLettersStandForThemselves", "ACGT", "N", 0},
                    FindCase{"FillInsideTheSequence", "A..C", "..", 2},
                    FindCase{"NeverTheFillAfterTheEnd", "AC", "..", 0}),
    [](const testing::TestParamInfo<FindCase>& info) { return info.param.name; });

TEST(Find, PromptsFirstForATextThenOfferTheRememberedOne) {
  EditorSession session;
  session.setResidues(1, "ACGTACGTACGT");
  // The script ends inside the prompt, so the exception is expected and rows 1 and 2 still show
  // the question.
  EXPECT_THROW(session.press({F8}), ScriptExhausted);
  EXPECT_EQ(session.row(1),
            rowOf("FIND ....                   <ESC>= to erase line  or   <SPACE><RET> to abort"));
  EXPECT_EQ(session.row(2), rowOf("search string :"));

  EditorSession again;
  again.setResidues(1, "ACGTACGTACGT");
  again.press({F8, "CGT", Enter});
  // With a remembered text the second F8 words its prompt differently and shows CGT already filled
  // in.
  EXPECT_THROW(again.press({F8}), ScriptExhausted);
  EXPECT_EQ(again.row(1),
            rowOf("FIND .... Enter Replacement or <RET>=REPEAT       or  <SPACE><RET> to abort"));
  EXPECT_EQ(again.row(2), rowOf("search string :CGT"));
}

TEST(Find, RetRepeatsTheRememberedText) {
  EditorSession session;
  session.setResidues(1, "ACGTACGTACGT");
  session.press({F8, "CG", Enter});
  EXPECT_EQ(session.editor.state.currentPosition, 2);
  // CG stands at 2, 6 and 10; repeating from 2 therefore lands on 6, and T is next found at 8.
  session.press({F8, Enter});
  EXPECT_EQ(session.editor.state.currentPosition, 6);
  EXPECT_EQ(session.row(2), std::string(80, '\xC4'));
  session.press({F8, "T", Enter});  // a new text replaces the remembered one
  EXPECT_EQ(session.editor.state.currentPosition, 8);
  EXPECT_EQ(session.editor.searchText, "T");
}

TEST(Find, SpaceRetForgetsTheText) {
  EditorSession session;
  session.setResidues(1, "ACGTACGT");
  // The first search puts the cursor on 2; the lone space then clears the text without searching,
  // so the cursor stays there.
  session.press({F8, "CG", Enter, F8, " ", Enter});
  EXPECT_EQ(session.editor.searchText, "");
  EXPECT_EQ(session.editor.state.currentPosition, 2);
  EXPECT_EQ(session.row(1).substr(6, 9), "Sequence ");
  EXPECT_THROW(session.press({F8}), ScriptExhausted);
  EXPECT_EQ(session.row(1).substr(0, 9), "FIND ....");
  // The repeat prompt has "Enter" in these five columns, so blanks prove that the first-use prompt
  // is back.
  EXPECT_EQ(session.row(1).substr(10, 5), "     ");
}

TEST(Find, RetOnTheFirstUseSearchesForNothing) {
  EditorSession session;
  session.setResidues(1, "ACGT");
  session.press({F8, Enter});
  EXPECT_EQ(session.editor.state.messageText, "Sequence # 1 doesn't have ");
  EXPECT_EQ(session.editor.state.currentPosition, 1);
}

TEST(Find, EscErasesWhatWasTyped) {
  EditorSession session;
  session.setResidues(1, "ACGTTT");
  // Without the erasing Esc the text would be GGTT, which "ACGTTT" does not contain.
  session.press({F8, "GG", Esc, "TT", Enter});
  EXPECT_EQ(session.editor.searchText, "TT");
  EXPECT_EQ(session.editor.state.currentPosition, 4);
}

TEST(Find, TheMessageNamesTheCurrentSequence) {
  EditorSession session;
  session.setResidues(1, "GGG");
  session.setResidues(2, "ACGT");
  // GGG exists in sequence 1 but the cursor is on sequence 2, so the search must fail there.
  session.press({Down, F8, "GGG", Enter});
  EXPECT_EQ(session.editor.state.messageText, "Sequence # 2 doesn't have GGG");
  EXPECT_EQ(session.editor.searchText, "GGG");
}

TEST(Find, TurnsToThePageOfTheOccurrence) {
  EditorSession session;
  std::string residues(1000, 'A');
  // Index 799 is position 800, which lies beyond the first page.
  residues.replace(799, 3, "CCC");
  session.setResidues(1, residues);
  session.press({F8, "CCC", Enter});
  EXPECT_EQ(session.editor.state.currentPosition, 800);
  EXPECT_EQ(session.editor.state.currentPage, 2);
  EXPECT_EQ(session.editor.state.windowStart, 660);
  EXPECT_EQ(session.row(5).substr(16, 6), "AAAAAA");  // position 721 on: the page is drawn
}

TEST(Find, RefusedFromTheEndMarker) {
  EditorSession session;
  session.setResidues(1, "ACGT");
  // The second F8 is refused before any prompt: press returns without running out of keys, and the
  // remembered CG survives.
  session.press({F8, "CG", Enter, CtrlJ, F8});
  EXPECT_EQ(session.editor.state.messageText,
            "You can't start looking beyond the end of the sequence");
  EXPECT_EQ(session.editor.searchText, "CG");
  EXPECT_TRUE(session.keyboard.empty());
}

}  // namespace
}  // namespace koru::test
