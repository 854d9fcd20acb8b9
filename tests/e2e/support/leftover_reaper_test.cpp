// A test killed at its timeout runs no destructor: what its terminal drivers started outside its
// own process tree must end all the same.

#include "tests/e2e/support/leftover_reaper.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "tests/e2e/support/tmux_session.h"
#include "tests/e2e/support/x_terminal.h"
#include "tests/support/temp_dir.h"

namespace koru::e2e {
namespace {

// Runs `body` in a child process, which then dies by SIGKILL as a timed-out test does; what
// `body` returned, as the child wrote it to a pipe.
std::string inAKilledChild(const std::function<std::string()>& body) {
  int ends[2];
  if (pipe(ends) != 0) return "";
  const pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    const std::string said = body() + "\n";
    [[maybe_unused]] const ssize_t written = write(ends[1], said.data(), said.size());
    raise(SIGKILL);
  }
  close(ends[1]);
  std::string said;
  char c;
  while (read(ends[0], &c, 1) == 1 && c != '\n') said += c;
  close(ends[0]);
  exitStatus(child);
  return said;
}

bool processRuns(pid_t pid) {
  const std::string stat = processFile("/proc/" + std::to_string(pid) + "/stat");
  const std::size_t end = stat.rfind(')');
  return end != std::string::npos && end + 2 < stat.size() && stat[end + 2] != 'Z';
}

TEST(LeftoverReaper, RunsItsCommandWhenItsProcessDiesAndNotWhenDismissed) {
  test::TempDir dir;
  const std::string mark = dir.path("ran");
  inAKilledChild([&] {
    new LeftoverReaper("touch " + TmuxSession::quote(mark));  // never destroyed: the child dies
    return std::string("started");
  });
  EXPECT_TRUE(pollUntil([&] { return std::filesystem::exists(mark); }, 10s));

  const std::string dismissed = dir.path("dismissed");
  { LeftoverReaper reaper("touch " + TmuxSession::quote(dismissed)); }
  LeftoverReaper last("touch " + TmuxSession::quote(mark + ".last"));
  last = LeftoverReaper();  // a reaper that is replaced is dismissed too
  inAKilledChild([] { return std::string(); });
  // Let a wrongly run command show itself: the one run above took effect within this time.
  EXPECT_FALSE(pollUntil(
      [&] { return std::filesystem::exists(dismissed) || std::filesystem::exists(mark + ".last"); },
      1s));
}

TEST(LeftoverReaper, EndsTheTmuxServerOfAKilledTest) {
  if (!tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  const pid_t pane = std::stoi("0" + inAKilledChild([] {
                                 auto* tmux = new TmuxSession("exec sleep 1000");
                                 pollUntil([&] { return tmux->panePid() > 0; }, 10s);
                                 return std::to_string(tmux->panePid());
                               }));
  ASSERT_GT(pane, 0);
  EXPECT_TRUE(pollUntil([&] { return !processRuns(pane); }, 10s));
}

TEST(LeftoverReaper, EndsTheXServerAndTheEmulatorOfAKilledTest) {
  if (!XTerminal::available("xterm")) GTEST_SKIP() << "xterm, Xvfb, xdotool or script is missing";
  const std::string said = inAKilledChild([] {
    auto* x = new XTerminal("xterm", "exec sleep 1000");
    return x->display().substr(1) + " " + x->folder();
  });
  const std::size_t blank = said.find(' ');
  ASSERT_NE(blank, std::string::npos);
  const std::string lock = "/tmp/.X" + said.substr(0, blank) + "-lock";
  const std::string folder = said.substr(blank + 1);
  const std::string marker = "XTERMINAL_DIR=" + folder;
  EXPECT_TRUE(pollUntil(
      [&] {
        for (const pid_t pid : processIds())
          if (processFile("/proc/" + std::to_string(pid) + "/environ").find(marker) !=
              std::string::npos)
            return false;
        return !std::filesystem::exists(folder) && !std::filesystem::exists(lock);
      },
      10s));
}

}  // namespace
}  // namespace koru::e2e
