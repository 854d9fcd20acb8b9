#pragma once
// Runs a program in a real terminal for tests: a detached tmux session of its own (its own
// server socket, no configuration file, a clean environment), keys sent by their tmux names,
// the screen read back with capture-pane. Every wait polls the screen against a deadline.
//
//   if (!tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
//   TmuxSession tmux(TmuxSession::command({koruPath(), "e"}));
//   ASSERT_TRUE(tmux.waitForText(" INSERT ")) << tmux.screenText();
//   tmux.sendKeys({"C-Right", "F10", "y"});

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/support/leftover_reaper.h"
#include "tests/support/polling.h"
#include "tests/support/temp_dir.h"

namespace koru::e2e {

using namespace std::chrono_literals;

// True when the tmux program can be run here.
bool tmuxAvailable();

// A file of /proc/PID, or "" once the process is gone: a process that ends between the open and
// the read makes the read fail (ESRCH), which a file stream would throw.
std::string processFile(const std::string& path);

// The koru program under test: the KORU_BINARY environment variable.
std::string koruPath();

// The environment variable `name`, or `otherwise` when it is not set.
std::string variable(const char* name, const char* otherwise);

// What a helper program needs to run and to read and write UTF-8: PATH, HOME, LANG and LC_ALL.
std::vector<std::string> toolEnvironment();

// Waits for the child process to end: its exit status, or 128 and the signal that ended it.
int exitStatus(pid_t child);

// The ids of the processes /proc lists.
std::vector<pid_t> processIds();

using test::pollUntil;

// Conditions on a screen's rows: some row holds `text`; row r (1-based) holds `text`. They keep
// `text` as a view.
std::function<bool(const std::vector<std::string>&)> holdsText(std::string_view text);
std::function<bool(const std::vector<std::string>&)> rowHolds(int r, std::string_view text);

struct TmuxOptions {
  std::string term = "xterm-256color";
  int columns = 80;
  int rows = 25;
  std::string directory;  // working directory; empty: a fresh folder of the session's
  std::vector<std::string> environment;  // more NAME=value for the program
};

class TmuxSession {
 public:
  // Runs `script` with /bin/sh in the new session. Its environment holds PATH, HOME, LANG and TERM
  // and the options' variables, nothing else. HOME is a fresh folder of the session's, removed with
  // it, so that nothing a test's program leaves there (a rescued workspace) reaches the real home.
  // The pane stays when the script ends.
  explicit TmuxSession(const std::string& script, TmuxOptions options = {});
  ~TmuxSession();  // ends the session's server, and with it everything it runs
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // A shell command line that runs a program with its arguments, each quoted.
  static std::string command(const std::vector<std::string>& programAndArguments);
  static std::string quote(std::string_view word);

  // Keys by their tmux names ("F5", "S-F4", "C-Right", "M-c", "BTab", "Enter", "a").
  void sendKeys(std::initializer_list<std::string_view> keyNames);
  void sendKeys(const std::vector<std::string>& keyNames);  // in one go: the keys wait for koru
  // Text typed as it is, character by character.
  void typeText(std::string_view text);
  // Text pasted as it is (line ends untouched), as a bracketed paste when the program asked for
  // one.
  void paste(std::string_view text);
  void resize(int columns, int rows);

  // The visible screen, one string per row (trailing blanks removed). With `colours`, the
  // escape sequences of the cells' colours are kept in.
  std::vector<std::string> screen(bool colours = false) const;
  // Row r (1-based) of the visible screen.
  std::string row(int r) const;
  // The visible screen as one text, for failure messages.
  std::string screenText() const;
  // Every line the pane has shown, scrolled-off ones first, wrapped lines joined.
  std::vector<std::string> history() const;
  // The normal screen, also while the program shows the alternate one.
  std::vector<std::string> normalScreen() const;

  // Polls the screen until the condition holds; false when the deadline passed first.
  bool waitUntil(const std::function<bool(const std::vector<std::string>&)>& condition,
                 std::chrono::milliseconds within = 10s) const;
  // The same on another capture of the pane.
  bool waitUntil(const std::function<std::vector<std::string>()>& capture,
                 const std::function<bool(const std::vector<std::string>&)>& condition,
                 std::chrono::milliseconds within) const;
  bool waitForText(std::string_view text, std::chrono::milliseconds within = 10s) const;
  bool waitForRow(int r, std::string_view text, std::chrono::milliseconds within = 10s) const;
  bool waitForNormalScreenText(std::string_view text, std::chrono::milliseconds within = 10s) const;
  // Waits until the script has ended; its exit status then, or nothing.
  std::optional<int> waitForExit(std::chrono::milliseconds within = 10s) const;

  pid_t panePid() const;
  // The first child of the pane's process: the program a script runs in the foreground.
  std::optional<pid_t> childPid(std::chrono::milliseconds within = 10s) const;

 private:
  std::string tmux(std::vector<std::string> arguments) const;  // runs tmux, returns its output
  std::string format(std::string_view variable) const;         // display-message -p

  std::string socket_;
  test::TempDir home_{"koru-e2e-home"};  // removed once the destructor has ended the server
  LeftoverReaper reaper_;  // ends the server and removes the home if the test is killed
};

}  // namespace koru::e2e
