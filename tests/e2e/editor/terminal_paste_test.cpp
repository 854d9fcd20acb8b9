// A paste through tmux's bracketed paste: into the sequence in each entry mode, undone with one
// Ctrl-U, and into the file-name question of OUTPUT.

#include <fstream>
#include <iterator>
#include <string>

#include "tests/e2e/editor/real_terminal.h"
#include "tests/support/temp_dir.h"

namespace koru::e2e {
namespace {

std::string modeRow(std::string_view mode) {
  return std::string(mode) + std::string(KeySummary);
}

TEST_F(RealTerminal, APasteWithCrLfLineEndsGoesInWholeInEveryMode) {
  TmuxSession tmux(koru({"e"}));
  ASSERT_TRUE(tmux.waitForRow(25, modeRow(" INSERT "))) << tmux.screenText();

  tmux.paste("ACGT\r\nACGT\r\nAC");  // INSERT: every line, no line end taken as Enter
  ASSERT_TRUE(tmux.waitForRow(3, "           N  1►ACGTACGTAC☺")) << tmux.screenText();
  EXPECT_EQ(tmux.row(25), modeRow(" INSERT "));
  tmux.sendKeys({"C-u"});
  ASSERT_TRUE(tmux.waitForRow(3, "           N  1►☺")) << tmux.screenText();

  tmux.typeText("AAAAAAAA");
  tmux.sendKeys({"Home", "IC"});
  ASSERT_TRUE(tmux.waitForRow(25, modeRow("TYPEOVER"))) << tmux.screenText();
  tmux.paste("CG\r\nTT\r\n");  // TYPEOVER: over the residues
  ASSERT_TRUE(tmux.waitForRow(3, "           N  1►CGTTAAAA☺")) << tmux.screenText();
  EXPECT_EQ(tmux.row(25), modeRow("TYPEOVER"));
  tmux.sendKeys({"C-u"});
  ASSERT_TRUE(tmux.waitForRow(3, "           N  1►AAAAAAAA☺")) << tmux.screenText();

  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitForRow(25, modeRow(" PROTECT"))) << tmux.screenText();
  tmux.paste("AC\r\n-G\r\n-\r\n");  // PROTECT: the gaps only, and PROTECT stays on
  ASSERT_TRUE(tmux.waitForRow(3, "           N  1►--AAAAAAAA☺")) << tmux.screenText();
  EXPECT_EQ(tmux.row(25), modeRow(" PROTECT"));
  tmux.sendKeys({"C-u"});
  ASSERT_TRUE(tmux.waitForRow(3, "           N  1►AAAAAAAA☺")) << tmux.screenText();
}

TEST_F(RealTerminal, APasteFillsTheFileNameQuestion) {
  test::TempDir directory;
  TmuxOptions options;
  options.directory = directory.directory();
  TmuxSession tmux(koru({"e"}), options);
  ASSERT_TRUE(tmux.waitForRow(25, modeRow(" INSERT "))) << tmux.screenText();
  tmux.typeText("ACGT");
  tmux.sendKeys({"M-o"});
  ASSERT_TRUE(tmux.waitForRow(1, "Output filename?  <RET> to ignore")) << tmux.screenText();
  tmux.paste("pasted.txt\r\n");  // the line end is left out: Enter still ends the answer
  ASSERT_TRUE(tmux.waitForRow(2, ">pasted.txt")) << tmux.screenText();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitForRow(1, "      Sequence  1")) << tmux.screenText();  // written
  std::ifstream file(directory.path("pasted.txt"), std::ios::binary);
  ASSERT_TRUE(file) << tmux.screenText();
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "ACGT\r\n");
}

}  // namespace
}  // namespace koru::e2e
