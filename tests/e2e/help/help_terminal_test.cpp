// The help in a real terminal: F3 opens it, F3 and PgDn page through it, another key leaves it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/support/tmux_session.h"

namespace koru::e2e {
namespace {

// The lines of the help file that stands beside the program, as the screen shows them.
std::vector<std::string> helpLines() {
  std::ifstream file(KORU_HELP_FILE);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::string separator() {
  std::string line;
  for (int i = 0; i < 80; ++i) line += "\u2500";
  return line;
}

TEST(HelpInTerminal, F3OpensTheHelpAndPagesThroughIt) {
  if (!tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  const std::vector<std::string> lines = helpLines();
  ASSERT_EQ(lines.size(), 115u);
  TmuxSession tmux(TmuxSession::command({koruPath(), "e"}));
  ASSERT_TRUE(tmux.waitForText(" INSERT ")) << tmux.screenText();

  struct Page {
    std::string_view key;
    std::string heading;
    int firstLine;
  };
  const std::vector<Page> pages = {
      {"F3", "      HELP  Window       F3 for more      or     any other key quit", 1},
      {"F3", "EDIT HELP        Page 2      strike F3 for more or any key to quit", 24},
      {"PageDown", "HELP Window      Page 3                   strike any key quit", 47},
  };
  for (const Page& page : pages) {
    tmux.sendKeys({page.key});
    ASSERT_TRUE(tmux.waitForRow(1, page.heading)) << tmux.screenText();
    EXPECT_EQ(tmux.row(2), separator());
    for (int r = 3; r <= 25; ++r)
      EXPECT_EQ(tmux.row(r), lines[page.firstLine + r - 4]) << "row " << r << "\n"
                                                            << tmux.screenText();
  }
  tmux.sendKeys({"x"});
  ASSERT_TRUE(tmux.waitForText("F3=Help")) << tmux.screenText();
  EXPECT_TRUE(tmux.waitForRow(1, "      Sequence  1")) << tmux.screenText();
}

}  // namespace
}  // namespace koru::e2e
