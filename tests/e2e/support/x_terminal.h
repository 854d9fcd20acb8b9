#pragma once
// Runs a program in a real terminal emulator (xterm, st) on a virtual X server of its own (Xvfb),
// and presses keys as a user does: X key events through the XTEST extension (xdotool), which the
// emulator turns into the bytes it sends. What the program writes is logged with script(1) and
// read back into a screen by a small terminal model.
//
//   if (!XTerminal::available("xterm")) GTEST_SKIP() << "...";
//   XTerminal x("xterm", XTerminal::logged(TmuxSession::command({koruPath(), "e"})));
//   ASSERT_TRUE(x.waitForText(" INSERT ")) << x.screenText();
//   x.sendKeys({"alt+q"});
//
// The script runs with /bin/sh in the emulator, with XTERMINAL_DIR naming a fresh folder of the
// session's own (logged() writes its log there; keyProbe() leaves its files there).

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/support/leftover_reaper.h"
#include "tests/support/temp_dir.h"

namespace koru::e2e {

using namespace std::chrono_literals;

struct XTerminalOptions {
  int columns = 80;
  int rows = 25;
  std::string directory;                 // working directory; empty: a folder of the session's
  std::vector<std::string> environment;  // more NAME=value for the script
};

class XTerminal {
 public:
  // Whether Xvfb, xdotool, script and the emulator ("xterm" or "st") can be run here.
  static bool available(const std::string& emulator);
  // A shell command that runs `command` with its output also logged for screen().
  static std::string logged(const std::string& command);
  // A shell command that reads the bytes of the next key press, in raw mode, into the session's
  // file `name`; probeReady(name) says when it waits, probed(name) gives the bytes.
  static std::string keyProbe(const std::string& name);
  // A shell command that asks the terminal how its DEC private modes stand (DECRQM) and keeps
  // the answers, as they come, in the session's file `name` (see probed()).
  static std::string modeReport(const std::string& name, const std::vector<int>& modes);

  XTerminal(const std::string& emulator, const std::string& script, XTerminalOptions options = {});
  ~XTerminal();  // ends the emulator and the X server
  XTerminal(const XTerminal&) = delete;
  XTerminal& operator=(const XTerminal&) = delete;

  // Presses keys by their X names with modifiers as xdotool writes them ("alt+q", "Delete",
  // "ctrl+End", "equal"), one after another.
  void sendKeys(std::initializer_list<std::string_view> keys);
  // Types text as key presses.
  void typeText(std::string_view text);
  // Resizes the emulator's window to this many cells.
  void resize(int columns, int rows);
  // The X display the emulator shows on (for taking pictures of it).
  const std::string& display() const { return display_; }

  // The screen the logged output shows, one string per row (trailing blanks removed).
  std::vector<std::string> screen() const;
  std::string row(int r) const;
  std::string screenText() const;
  // What the X server, the emulator and xdotool wrote, and how much the program did: for a
  // failure message.
  std::string logs() const;
  bool waitUntil(const std::function<bool(const std::vector<std::string>&)>& condition,
                 std::chrono::milliseconds within = 30s) const;
  bool waitForText(std::string_view text, std::chrono::milliseconds within = 30s) const;
  bool waitForRow(int r, std::string_view text, std::chrono::milliseconds within = 30s) const;

  // A file of the session's folder, once it exists.
  bool waitForFile(const std::string& name, std::chrono::milliseconds within = 30s) const;
  bool probeReady(const std::string& name, std::chrono::milliseconds within = 30s) const;
  std::optional<std::string> probed(const std::string& name,
                                    std::chrono::milliseconds within = 30s) const;
  std::string folder() const { return folder_.directory(); }

 private:
  void xdotool(std::vector<std::string> arguments) const;
  void stop();  // ends the emulator and the X server

  test::TempDir folder_{"koru-xterminal"};
  std::string display_;
  pid_t server_ = -1, emulator_ = -1;
  LeftoverReaper reaper_;  // ends the server and the emulator if the test is killed
};

}  // namespace koru::e2e
