// Blocks and MATCH in a real terminal: typed sequences, the commands' keys, the rows they change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/line_scroll/line_scroll_support.h"
#include "tests/e2e/support/tmux_session.h"
#include "tests/support/temp_dir.h"

namespace koru::e2e {
namespace {

const std::string ForwardArrow = "\u25BA";
const std::string EndMarker = "\u263A";

// koru with two typed sequences, the cursor on position 1 of the second.
void typeTwoSequences(TmuxSession& tmux, const std::string& first, const std::string& second) {
  ASSERT_TRUE(tmux.waitForText(" INSERT ")) << tmux.screenText();
  tmux.typeText(first);
  tmux.sendKeys({"M-c"});
  ASSERT_TRUE(tmux.waitForText("Insert or Append?")) << tmux.screenText();
  tmux.sendKeys({"a"});
  ASSERT_TRUE(tmux.waitForRow(4, "           N  2" + ForwardArrow)) << tmux.screenText();
  tmux.sendKeys({"Home"});
  tmux.typeText(second);
  ASSERT_TRUE(tmux.waitForRow(4, "           N  2" + ForwardArrow + second + EndMarker))
      << tmux.screenText();
}

TEST(BlocksInTerminal, ABlockCopiedFromOneSequenceIntoAnother) {
  if (!tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession tmux(TmuxSession::command({koruPath(), "e"}));
  typeTwoSequences(tmux, "ACGTACGT", "TTTT");
  tmux.sendKeys({"Up", "Home", "F7"});
  ASSERT_TRUE(tmux.waitForRow(
      2, " Mark BLOCK -> FINISH with: C)opy  M)Move  D)elete | R)Re-use | <ESC> to abort"))
      << tmux.screenText();
  tmux.sendKeys({"Right", "Right", "c"});
  ASSERT_TRUE(tmux.waitForRow(
      2, "COPY TO? ... navigate to insertion point and type F7 or <RET>  ...  <ESC>=abort"))
      << tmux.screenText();
  tmux.sendKeys({"Down", "F7"});
  ASSERT_TRUE(tmux.waitForRow(4, "           N  2" + ForwardArrow + "TTACTT" + EndMarker))
      << tmux.screenText();
  EXPECT_EQ(tmux.row(3),
            "           N  1" + ForwardArrow + "ACGTACGT" + EndMarker + std::string(51, '.'));
  std::string separator;
  for (int i = 0; i < 80; ++i) separator += "\u2500";
  EXPECT_EQ(tmux.row(2), separator);
}

TEST(BlocksInTerminal, AMatchWithItsScore) {
  if (!tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession tmux(TmuxSession::command({koruPath(), "e"}));
  typeTwoSequences(tmux, "ACGT", "ACCT");
  tmux.sendKeys({"F6"});
  ASSERT_TRUE(tmux.waitForRow(24, "SCORE =     3")) << tmux.screenText();
  EXPECT_EQ(tmux.row(4).substr(0, 15 + ForwardArrow.size() + 4 + EndMarker.size()),
            "  #1 vs #3 A  2" + ForwardArrow + "|| |" + EndMarker);
  EXPECT_EQ(tmux.row(5).substr(0, 15 + ForwardArrow.size() + 4),
            "           N  3" + ForwardArrow + "ACCT");
  // The key that ends the score is carried out: Right moves the cursor on from column 5.
  tmux.sendKeys({"Right"});
  ASSERT_TRUE(tmux.waitUntil([](const std::vector<std::string>& rows) {
    return rows.size() >= 24 && rows[23].find("SCORE") == std::string::npos &&
           rows[0].find("Col  6") != std::string::npos;
  })) << tmux.screenText();
  EXPECT_NE(tmux.row(1).find("Sequence  3"), std::string::npos) << tmux.screenText();
}

// F7 and 301 PgDn sent in one go reach koru while it works: the pages are drawn only once the
// keys have been taken. The block is the whole of the first of 21 sequences of 18,000 residues,
// and the screen is the one a full repaint gives.
TEST(BlocksInTerminal, ABlockMarkedPageByPageWithTheKeysWaiting) {
  if (!tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  test::TempDir directory;
  std::string fasta;
  std::vector<std::string> residues(22);
  unsigned state = 18000;
  for (int slot = 1; slot <= 21; ++slot) {
    for (int i = 0; i < 18000; ++i) {
      state = state * 1103515245u + 12345u;
      residues[slot] += "ACGT"[(state >> 16) % 4];
    }
    fasta += ">s" + std::to_string(slot) + "\n" + residues[slot] + "\n";
  }
  directory.write("all.fasta", fasta);
  TmuxOptions options;
  options.directory = directory.directory();
  TmuxSession tmux(TmuxSession::command({koruPath(), "e", "all.fasta"}), options);
  ASSERT_TRUE(tmux.waitForText("Position     1 ")) << tmux.screenText();
  std::vector<std::string> keys = {"F7"};
  keys.insert(keys.end(), 301, "PgDn");
  keys.push_back("c");
  tmux.sendKeys(keys);
  ASSERT_TRUE(tmux.waitUntil([](const std::vector<std::string>& rows) {
    return rows.size() >= 2 && rows[0].find("Position 18000") != std::string::npos &&
           rows[1].find("COPY TO?") != std::string::npos;
  })) << tmux.screenText();
  EXPECT_NE(tmux.row(1).find("Page 300"), std::string::npos) << tmux.screenText();
  for (int slot : {1, 2, 21}) {  // positions 17,941 to 18,000, the first one marked
    const std::string row = tmux.row(2 + slot);
    EXPECT_EQ(row.substr(row.find(ForwardArrow) + ForwardArrow.size(), 60),
              residues[slot].substr(17940, 60))
        << slot;
  }

  const std::vector<std::string> shown = screenLooks(tmux.screen(true));
  tmux.resize(79, 25);
  ASSERT_TRUE(tmux.waitForText("KORU needs a terminal")) << tmux.screenText();
  tmux.resize(80, 25);
  ASSERT_TRUE(tmux.waitUntil([&](const std::vector<std::string>&) {
    return screenLooks(tmux.screen(true)) == shown;
  })) << tmux.screenText();
}

}  // namespace
}  // namespace koru::e2e
