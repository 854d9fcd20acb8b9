// The terminal given back: after QUIT, after the signals that end the program, and when the start
// directory is gone.

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <ostream>
#include <string>

#include "tests/e2e/editor/real_terminal.h"
#include "tests/support/temp_dir.h"

namespace koru::e2e {
namespace {

// koru between two marks of the shell, which then says whether the terminal's modes are as
// before and with what status koru ended; stderr shows on the screen.
std::string betweenMarks(const std::string& koruCommand) {
  return "before=$(stty -g); echo BEFORE-KORU; " + koruCommand +
         " 2>&1; status=$?; [ \"$before\" = \"$(stty -g)\" ] && echo MODES-RESTORED; "
         "echo \"EXIT=$status\"";
}

bool shows(const std::vector<std::string>& lines, std::string_view text) {
  for (const std::string& line : lines)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

// The lines the shell wrote from its first mark on, read from the pane's whole history: when
// the script ends, tmux scrolls the screen by a line to say so.
std::vector<std::string> fromTheMark(const TmuxSession& tmux) {
  std::vector<std::string> lines = tmux.history();
  const auto mark = std::find(lines.begin(), lines.end(), "BEFORE-KORU");
  lines.erase(lines.begin(), mark);
  return lines;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TEST_F(RealTerminal, GivesTheTerminalBackAfterQuit) {
  TmuxSession tmux(betweenMarks(koru({"e"})));
  ASSERT_TRUE(tmux.waitForRow(25, KeySummary)) << tmux.screenText();
  tmux.sendKeys({"F10"});
  ASSERT_TRUE(tmux.waitForRow(1, "If you really want to quit you must type a Y"))
      << tmux.screenText();
  tmux.sendKeys({"y"});
  ASSERT_TRUE(tmux.waitForText("EXIT=0")) << tmux.screenText();
  // The normal screen is back, with what the shell had written before.
  const std::vector<std::string> lines = fromTheMark(tmux);
  ASSERT_GE(lines.size(), 4u) << joined(tmux.history());
  EXPECT_EQ(lines[1], "KORU ver 1.09e.");
  EXPECT_EQ(lines[2], "MODES-RESTORED");
  EXPECT_EQ(lines[3], "EXIT=0");
  EXPECT_FALSE(shows(tmux.history(), "Sequence")) << joined(tmux.history());
}

struct EndingSignal {
  int number;
  const char* name;
};

void PrintTo(const EndingSignal& s, std::ostream* out) {
  *out << s.name;
}

class EndedBySignal : public RealTerminal, public testing::WithParamInterface<EndingSignal> {};

TEST_P(EndedBySignal, GivesTheTerminalBack) {
  TmuxSession tmux(betweenMarks(koru({"e"})));
  ASSERT_TRUE(tmux.waitForRow(25, KeySummary)) << tmux.screenText();
  const std::optional<pid_t> pid = tmux.childPid();
  ASSERT_TRUE(pid);
  ASSERT_EQ(kill(*pid, GetParam().number), 0);
  ASSERT_TRUE(tmux.waitForText("EXIT=" + std::to_string(128 + GetParam().number)))
      << tmux.screenText();
  const std::vector<std::string> lines = fromTheMark(tmux);
  ASSERT_FALSE(lines.empty()) << joined(tmux.history());
  EXPECT_TRUE(shows(lines, "MODES-RESTORED")) << joined(lines);
  EXPECT_FALSE(shows(tmux.history(), "Sequence")) << joined(tmux.history());
}

INSTANTIATE_TEST_SUITE_P(RealTerminal, EndedBySignal,
                         testing::Values(EndingSignal{SIGTERM, "SIGTERM"},
                                         EndingSignal{SIGHUP, "SIGHUP"},
                                         EndingSignal{SIGINT, "SIGINT"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Stopped (SIGTSTP, as from another terminal; Ctrl-Z is a key in raw mode) under a shell with job
// control: the terminal is the shell's while koru is stopped, and after fg the screen comes back.
TEST_F(RealTerminal, GivesTheTerminalBackWhileStopped) {
  TmuxSession tmux("set -m; " + betweenMarks(koru({"e"})) + "; fg; echo \"AFTER=$?\"");
  ASSERT_TRUE(tmux.waitForRow(25, KeySummary)) << tmux.screenText();
  const std::optional<pid_t> pid = tmux.childPid();
  ASSERT_TRUE(pid);
  ASSERT_EQ(kill(*pid, SIGTSTP), 0);
  ASSERT_TRUE(tmux.waitForNormalScreenText("EXIT=" + std::to_string(128 + SIGTSTP)))
      << joined(tmux.normalScreen());
  ASSERT_TRUE(tmux.waitForRow(25, KeySummary)) << tmux.screenText();  // fg: set up again
  tmux.typeText("g");
  ASSERT_TRUE(tmux.waitForRow(3, "►g☺")) << tmux.screenText();
  tmux.sendKeys({"F10", "y"});
  ASSERT_TRUE(tmux.waitForText("AFTER=0")) << tmux.screenText();
  const std::vector<std::string> lines = fromTheMark(tmux);
  ASSERT_GE(lines.size(), 3u) << joined(tmux.history());
  EXPECT_EQ(lines[1], "MODES-RESTORED");
  EXPECT_TRUE(shows(lines, "KORU ver 1.09e.")) << joined(lines);
}

// The start directory is removed while koru runs: the terminal is given back all the same, then
// the failure is told, with a failure status and without the closing line.
TEST_F(RealTerminal, GivesTheTerminalBackWhenTheStartDirectoryIsGone) {
  const test::TempDir temp("koru-e2e-directory");
  const std::string directory = temp.directory();
  TmuxOptions options;
  options.directory = directory;
  TmuxSession tmux(betweenMarks(koru({"e"})), options);
  ASSERT_TRUE(tmux.waitForRow(25, KeySummary)) << tmux.screenText();
  ASSERT_EQ(rmdir(directory.c_str()), 0);
  tmux.sendKeys({"M-q"});
  ASSERT_TRUE(tmux.waitForRow(1, "If you really want to quit you must type a Y"))
      << tmux.screenText();
  tmux.sendKeys({"Y"});
  ASSERT_TRUE(tmux.waitForText("EXIT=1")) << tmux.screenText();
  const std::vector<std::string> lines = fromTheMark(tmux);
  ASSERT_GE(lines.size(), 3u) << joined(tmux.history());
  EXPECT_NE(lines[1].find("koru: cannot return to the directory " + directory), std::string::npos)
      << joined(lines);
  EXPECT_EQ(lines[2], "MODES-RESTORED");
  EXPECT_FALSE(shows(lines, "KORU ver 1.09e.")) << joined(lines);
}

}  // namespace
}  // namespace koru::e2e
