// A paste from the terminal (its bracketed paste) into the sequence and into a prompt.

#include <gtest/gtest.h>

#include "editor/screen.h"
#include "tests/support/session.h"

namespace koru::test {
namespace {

const std::string Inhibited = "   *** INPUT Inhibited ***   ";
const std::string AtLimit =
    "**** WARNING the sequence is at maximum length already; you must break-it-up!";

struct PasteCase {
  const char* name;
  std::string start;
  std::vector<Keys> before;  // keys that set the mode and the cursor
  std::string pasted;
  std::string expected;
  int expectedPosition;
  friend void PrintTo(const PasteCase& c, std::ostream* os) { *os << c.name; }
};

class Pastes : public testing::TestWithParam<PasteCase> {};

TEST_P(Pastes, GoInAsTypingWouldInTheMode) {
  const PasteCase& c = GetParam();
  EditorSession session;
  session.setResidues(1, c.start);
  for (const Keys& k : c.before) session.press({k});
  const std::string modeName = session.editor.state.modeName;
  session.keyboard.pushPaste(c.pasted);
  session.press({});
  EXPECT_EQ(session.residues(1), c.expected);
  EXPECT_EQ(session.editor.state.currentPosition, c.expectedPosition);
  EXPECT_EQ(session.editor.state.modeName, modeName);  // no line end toggled PROTECT
  session.press({CtrlU});                              // one undo takes the whole paste back
  EXPECT_EQ(session.residues(1), c.start);
}

INSTANTIATE_TEST_SUITE_P(
    Paste, Pastes,
    testing::Values(
        PasteCase{"InsertLinesWithCrLf", "", {}, "ACGT\r\nACGT\r\nAC", "ACGTACGTAC", 11},
        PasteCase{"InsertInside", "AT", {Right}, "GG\n", "AGGT", 4},
        PasteCase{"SkipsWhatInputSkips", "", {}, "a[c]\tg\x01t\xfe", "acgt", 5},
        PasteCase{"KeepsBlanksAsGaps", "", {}, "AC GT", "AC GT", 6},
        PasteCase{"EscapesAndLetterKeysAreText", "", {}, "\x1bq\x1b[A", "qA", 3},
        PasteCase{"TypeoverOverwrites", "AAAAAA", {Ins, Right}, "CG\r\nT", "ACGTAA", 5},
        PasteCase{"TypeoverUpToTheLastResidue", "AAAA", {Ins, Right}, "CGT", "ACGT", 4},
        PasteCase{"ProtectTakesOnlyGaps", "ACGT", {Enter, Right, Right}, "-T\r\nT-", "AC--GT", 5},
        PasteCase{"ProtectWithLettersOnly", "ACGT", {Enter, Right}, "GGCC\r\n", "ACGT", 2}));

TEST(Paste, OverTheLimitChangesNothingAndSaysSo) {
  EditorSession session;
  session.setResidues(1, std::string(17990, 'A'));
  session.press({CtrlJ});
  session.keyboard.pushPaste(std::string(10, 'C'));
  session.press({});  // 17,990 + 10 is 18,000 residues: one more than the editor allows
  EXPECT_EQ(session.residues(1), std::string(17990, 'A'));
  EXPECT_EQ(session.editor.state.messageText, AtLimit);
  session.keyboard.pushPaste(std::string(9, 'C') + "\r\n");
  session.press({});
  EXPECT_EQ(session.residues(1), std::string(17990, 'A') + std::string(9, 'C'));
}

TEST(Paste, InTypeoverPastTheEndChangesNothing) {
  EditorSession session;
  session.setResidues(1, "AAA");
  session.press({Ins, Right});
  session.keyboard.pushPaste("CGT");  // TYPEOVER never lengthens: it would need a fourth residue
  session.press({});
  EXPECT_EQ(session.residues(1), "AAA");
  EXPECT_GE(session.clock.elapsed, 450);  // the INPUT Inhibited notice waited
  EXPECT_EQ(session.editor.state.currentPosition, 2);
}

TEST(Paste, TurnsThePageWhenItEndsBeyondTheWindow) {
  EditorSession session;
  session.setResidues(1, "");
  session.keyboard.pushPaste(std::string(700, 'G'));
  session.press({});
  EXPECT_EQ(session.editor.state.currentPosition, 701);
  EXPECT_EQ(session.editor.state.currentPage, 2);
  EXPECT_EQ(session.row(3).substr(ResidueColumn + 39, 2), "G\x01");  // positions 700 and 701
}

// A prompt takes the paste as typed characters, line ends dropped, cut to the answer's length;
// the answer is still ended with Enter.
TEST(Paste, FillsAPromptUpToItsLength) {
  EditorSession session;
  session.setResidues(1, std::string(2000, 'A'));
  session.keyboard.pushExtended(131);  // Alt-=: GO-TO, an answer of up to 16 characters
  session.keyboard.pushPaste("1500\r\n");
  session.press({Enter});
  EXPECT_EQ(session.editor.state.currentPosition, 1500);

  session.keyboard.pushExtended(49);  // Alt-N: rename
  session.keyboard.pushPaste(std::string(100, 'n'));
  session.press({Enter});
  EXPECT_EQ(session.sequence(1).name, std::string(MaxNameLength, 'n'));
}

}  // namespace
}  // namespace koru::test
