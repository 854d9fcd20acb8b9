// The editing screen and the banner as a terminal shows them.

#include <string>

#include "tests/e2e/editor/real_terminal.h"

namespace koru::e2e {
namespace {

// Starts koru in tmux and compares rows of its screen, with or without their colour codes, with
// the expected text. Each test first waits for a row or a text, since a snapshot taken too early
// could show a half-drawn screen. Rows count from 1 in row and waitForRow but from 0 in the vector
// that screen returns, so row 25 is rows[24]. The helper below builds rules from characters such
// as ─, which take several bytes in UTF-8 and so cannot be the fill character of a std::string.
std::string repeated(std::string_view piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

TEST_F(RealTerminal, ShowsTheEditingScreenOfOneEmptySequence) {
  TmuxSession tmux(koru({"e"}));
  ASSERT_TRUE(tmux.waitForRow(25, KeySummary)) << tmux.screenText();
  const std::vector<std::string> rows = tmux.screen();
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows[0], "      Sequence  1             Position     1    Col  1           Page   1");
  EXPECT_EQ(rows[1], repeated("─", 80));
  const std::string label = "           N  1►";
  // The mark takes the first of the 60 columns, so 59 dots fill the line after the 16 columns of
  // the label.
  EXPECT_EQ(rows[2], label + "☺" + std::string(59, '.'));
  EXPECT_EQ(rows[3],
            std::string(16, ' ') + "───────10┘───────20┘───────30┘───────40┘───────50┘───────60┘");
  for (int line = 2; line <= 11; ++line)
    EXPECT_EQ(rows[2 * line], label + std::string(60, '.')) << line;
  EXPECT_EQ(rows[23],
            std::string(16, ' ') + "──────610┘──────620┘──────630┘──────640┘──────650┘──────660┘");
  EXPECT_EQ(rows[24], " INSERT " + std::string(KeySummary));
}

// Colours as SGR: residues bright white on blue, status texts yellow on blue, the mode name red
// on green; with c, the monochrome scheme.
TEST_F(RealTerminal, ShowsTheColoursOfTheScheme) {
  TmuxSession colour(koru({"e"}));
  ASSERT_TRUE(colour.waitForRow(25, KeySummary)) << colour.screenText();
  const std::vector<std::string> rows = colour.screen(true);
  EXPECT_NE(rows[0].find("\x1b[93m\x1b[44m      Sequence"), std::string::npos) << rows[0];
  EXPECT_NE(rows[24].find("\x1b[31m\x1b[42m INSERT \x1b[93m\x1b[44mF1=space"), std::string::npos)
      << rows[24];
  EXPECT_NE(rows[2].find("\x1b[97m☺"), std::string::npos) << rows[2];

  TmuxSession monochrome(koru({"ec"}));
  ASSERT_TRUE(monochrome.waitForRow(25, KeySummary)) << monochrome.screenText();
  const std::vector<std::string> mono = monochrome.screen(true);
  EXPECT_NE(mono[24].find("\x1b[30m\x1b[47m INSERT \x1b[97m\x1b[40mF1=space"), std::string::npos)
      << mono[24];
}

TEST_F(RealTerminal, ShowsTheBannerUntilAKeyIsStruck) {
  TmuxSession tmux(koru({}));
  ASSERT_TRUE(tmux.waitForText("Strike any key to continue")) << tmux.screenText();
  EXPECT_NE(tmux.row(4).find("The Lantrel Sequence Editor"), std::string::npos)
      << tmux.screenText();
  EXPECT_NE(tmux.screenText().find("enough memory for 21 sequences."), std::string::npos);
  tmux.sendKeys({"F5"});  // a two-byte key: both bytes are taken
  // A second byte left unread would reach the editor as a key of its own, so the mode must still
  // be INSERT and the sequence empty.
  ASSERT_TRUE(tmux.waitForRow(25, " INSERT " + std::string(KeySummary))) << tmux.screenText();
  EXPECT_EQ(tmux.row(3), "           N  1►☺" + std::string(59, '.'));
}

TEST_F(RealTerminal, ShowsANoticeWhileTheTerminalIsTooSmall) {
  TmuxSession tmux(koru({"e"}));
  ASSERT_TRUE(tmux.waitForRow(25, KeySummary)) << tmux.screenText();
  tmux.resize(79, 25);
  ASSERT_TRUE(tmux.waitForRow(1, "KORU needs a terminal of 80 x 25 or more")) << tmux.screenText();
  EXPECT_EQ(tmux.screenText().find("Sequence"), std::string::npos);
  tmux.typeText("AC");  // keys still go on
  // One row short of the size the notice asks for, as 79 x 25 was one column short.
  tmux.resize(80, 24);
  tmux.resize(80, 25);
  ASSERT_TRUE(tmux.waitForRow(25, KeySummary)) << tmux.screenText();
  ASSERT_TRUE(tmux.waitForRow(3, "►AC☺")) << tmux.screenText();
  EXPECT_EQ(tmux.row(1),
            "      Sequence  1             Position     3    Col  3           Page   1");
}

}  // namespace
}  // namespace koru::e2e
