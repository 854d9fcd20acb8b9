#include "tests/e2e/support/x_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "tests/e2e/support/tmux_session.h"
#include "tests/support/terminal_model.h"

namespace koru::e2e {
namespace {

// The pointers lead into the strings of words, which must stay alive and unchanged while the array
// is in use.
std::vector<char*> pointers(std::vector<std::string>& words) {
  std::vector<char*> result;
  for (std::string& w : words) result.push_back(w.data());
  result.push_back(nullptr);
  return result;
}

// Starts a program in a process group of its own; its standard input is /dev/null, its output
// goes to `logFile`. `keepFd` stays open in the child (the X server's -displayfd).
pid_t start(std::vector<std::string> argv, std::vector<std::string> environment,
            const std::string& logFile, const std::string& directory = "", int keepFd = -1) {
  // Both arrays are ready before the fork, so the child has no memory to allocate between fork and
  // exec.
  std::vector<char*> args = pointers(argv);
  std::vector<char*> env = pointers(environment);
  const pid_t pid = fork();
  // The parent returns here, also with -1 when the fork failed.
  if (pid != 0) return pid;
  // stop() signals this group, and so reaches the children the program starts as well.
  setpgid(0, 0);
  const int in = open("/dev/null", O_RDONLY);
  const int out = open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  // 127 is the status a shell gives for a command it cannot run; exitStatus() hands it to the
  // caller.
  if (in < 0 || out < 0) _exit(127);
  dup2(in, 0);
  dup2(out, 1);
  dup2(out, 2);
  // Descriptors inherited from the test program are closed, among them the read end of the display
  // pipe.
  for (int fd = 3; fd < 256; ++fd)
    if (fd != keepFd) close(fd);
  if (!directory.empty() && chdir(directory.c_str()) != 0) _exit(127);
  execvpe(args[0], args.data(), env.data());
  _exit(127);
}

std::optional<std::string> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A missing file is told apart from an empty one, which gives an empty string.
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The output without what the terminal model does not draw: the modes (ESC [? ... h, l, s, r)
// and the keypad switches (ESC =, ESC >).
std::string drawingOnly(std::string_view bytes) {
  std::string result;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\x1b' && i + 1 < bytes.size() &&
        (bytes[i + 1] == '=' || bytes[i + 1] == '>')) {
      // Together with the loop's own step this skips both characters.
      ++i;
      continue;
    }
    if (bytes.substr(i, 3) == "\x1b[?") {
      std::size_t j = i + 3;
      while (j < bytes.size() && ((bytes[j] >= '0' && bytes[j] <= '9') || bytes[j] == ';')) ++j;
      if (j < bytes.size()) {
        // i lands on the closing letter and the loop steps past it. For ESC [?25l, j passes over
        // 25 and stops at l, so all six characters are left out.
        i = j;
        continue;
      }
    }
    result += bytes[i];
  }
  return result;
}

}  // namespace

bool XTerminal::available(const std::string& emulator) {
  std::vector<std::string> argv = {
      "/bin/sh", "-c",
      "for p in Xvfb xdotool script " + emulator + "; do command -v $p || exit 1; done"};
  const pid_t pid = start(argv, toolEnvironment(), "/dev/null");
  // The check comes first because waiting for -1 would mean waiting for any child.
  return pid > 0 && exitStatus(pid) == 0;
}

std::string XTerminal::logged(const std::string& command) {
  // -f writes the log out after each piece of output, which lets screen() follow a program that is
  // still running. The variable stays in double quotes for the terminal's shell to expand.
  return "script -qfec " + TmuxSession::quote(command) + " \"$XTERMINAL_DIR/screen.log\"";
}

std::string XTerminal::keyProbe(const std::string& name) {
  // The string opens a double quote that each use below closes after its own ending.
  const std::string file = "\"$XTERMINAL_DIR/" + name;
  // Raw mode is set before the .ready file appears, so a key sent after that is neither echoed nor
  // held for a line end. dd does one read of at most 64 bytes, and the rename makes the answer
  // appear under its final name when it is complete.
  return "stty raw -echo; : >" + file + ".ready\"; dd bs=64 count=1 of=" + file +
         ".part\" 2>/dev/null; mv " + file + ".part\" " + file + "\"; stty sane";
}

std::string XTerminal::modeReport(const std::string& name, const std::vector<int>& modes) {
  std::string questions;
  // Mode 2004 is asked as ESC [?2004$p. printf turns \033 into the escape character, and the
  // single quotes around the text keep the shell from expanding $p.
  for (int mode : modes) questions += "\\033[?" + std::to_string(mode) + "$p";
  const std::string file = "\"$XTERMINAL_DIR/" + name;
  // The answers are read until none has come for half a second.
  return "stty raw -echo min 0 time 5; printf '" + questions + "'; cat >" + file + ".part\"; mv " +
         file + ".part\" " + file + "\"; stty sane";
}

XTerminal::XTerminal(const std::string& emulator, const std::string& script,
                     XTerminalOptions options) {
  // The X server picks a free display and writes its number to the pipe.
  int displayPipe[2];
  if (pipe(displayPipe) != 0) throw std::runtime_error("no pipe for the X server");
  server_ = start({"Xvfb", "-displayfd", std::to_string(displayPipe[1]), "-screen", "0",
                   "1280x1024x24", "-nolisten", "tcp", "-noreset"},
                  toolEnvironment(), folder_.path("xvfb.log"), "", displayPipe[1]);
  close(displayPipe[1]);
  // The number and its line end come in two writes: read up to the line end, as a server whose
  // second write finds the pipe closed ends at once.
  std::string number;
  pollfd ready{displayPipe[0], POLLIN, 0};
  char c = 0;
  while (c != '\n' && poll(&ready, 1, 10000) == 1 && read(displayPipe[0], &c, 1) == 1)
    if (c >= '0' && c <= '9') number += c;
  close(displayPipe[0]);
  if (c == '\n' && !number.empty()) display_ = ":" + number;
  if (display_.empty()) {
    const std::string message = "the X server did not start: " + logs();
    stop();
    throw std::runtime_error(message);
  }

  // The program's home and, unless told otherwise, its working directory are a folder of the
  // session's, so that nothing it leaves there (a rescued workspace) outlives the test.
  const std::string home = folder_.path("home");
  mkdir(home.c_str(), 0700);
  if (options.directory.empty()) options.directory = home;
  std::vector<std::string> environment = toolEnvironment();
  for (std::string& assignment : environment)
    if (assignment.starts_with("HOME=")) assignment = "HOME=" + home;
  environment.push_back("DISPLAY=" + display_);
  environment.push_back("XTERMINAL_DIR=" + folder_.directory());
  environment.insert(environment.end(), options.environment.begin(), options.environment.end());
  const std::string geometry = std::to_string(options.columns) + "x" + std::to_string(options.rows);
  std::vector<std::string> argv = {
      emulator, emulator == "st" ? "-g" : "-geometry", geometry, "-e", "/bin/sh", "-c", script};
  emulator_ = start(argv, environment, folder_.path("emulator.log"), options.directory);
  // Each leads a process group of its own (the server, ended by TERM, takes its lock file away);
  // what the script started is known by the marker.
  reaper_ = LeftoverReaper(
      "kill -TERM -" + std::to_string(server_) + "; kill -KILL -" + std::to_string(emulator_) +
      "; for p in /proc/[0-9]*; do tr '\\0' '\\n' <$p/environ 2>/dev/null | grep -qxF " +
      TmuxSession::quote("XTERMINAL_DIR=" + folder_.directory()) +
      " && kill -KILL ${p#/proc/}; done; rm -rf " + TmuxSession::quote(folder_.directory()));
  // Its window, once shown, gets the keyboard (there is no window manager to give it).
  xdotool({"search", "--sync", "--onlyvisible", "--pid", std::to_string(emulator_), ".",
           "windowfocus", "--sync"});
}

XTerminal::~XTerminal() {
  stop();
}

void XTerminal::stop() {
  for (pid_t* pid : {&emulator_, &server_}) {
    if (*pid <= 0) continue;
    kill(-*pid, SIGTERM);
    exitStatus(*pid);
    *pid = -1;
  }
  // What the script started in a terminal of its own (script(1) and its program) outlives the
  // emulator; it is known by the session's folder in its environment.
  const std::string marker = "XTERMINAL_DIR=" + folder_.directory();
  for (const pid_t pid : processIds()) {
    const std::string environment = processFile("/proc/" + std::to_string(pid) + "/environ");
    std::size_t at = 0;
    while ((at = environment.find(marker, at)) != std::string::npos) {
      const std::size_t end = at + marker.size();
      if ((at == 0 || environment[at - 1] == '\0') &&
          (end == environment.size() || environment[end] == '\0')) {
        kill(pid, SIGKILL);
        break;
      }
      at = end;
    }
  }
}

void XTerminal::xdotool(std::vector<std::string> arguments) const {
  std::vector<std::string> argv = {"timeout", "10", "xdotool"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<std::string> environment = toolEnvironment();
  environment.push_back("DISPLAY=" + display_);
  exitStatus(start(argv, environment, folder_.path("xdotool.log")));
}

void XTerminal::sendKeys(std::initializer_list<std::string_view> keys) {
  std::vector<std::string> arguments = {"key", "--delay", "40"};
  for (std::string_view key : keys) arguments.emplace_back(key);
  xdotool(arguments);
}

void XTerminal::typeText(std::string_view text) {
  xdotool({"type", "--delay", "40", std::string(text)});
}

void XTerminal::resize(int columns, int rows) {
  // With --usehints the numbers count in the window's own size steps, which for a terminal are
  // character cells.
  xdotool({"search", "--onlyvisible", "--pid", std::to_string(emulator_), ".", "windowsize",
           "--usehints", std::to_string(columns), std::to_string(rows)});
}

std::vector<std::string> XTerminal::screen() const {
  std::string log = readFile(folder_.path("screen.log")).value_or("");
  if (log.starts_with("Script started")) log.erase(0, log.find('\n') + 1);
  test::TerminalModel model;
  model.feed(drawingOnly(log));
  std::vector<std::string> rows;
  for (const auto& cells : model.cells) {
    std::string text;
    for (const test::ModelCell& cell : cells) text += cell.glyph;
    text.erase(text.find_last_not_of(' ') + 1);
    rows.push_back(text);
  }
  return rows;
}

std::string XTerminal::row(int r) const {
  const std::vector<std::string> rows = screen();
  return r >= 1 && r <= static_cast<int>(rows.size()) ? rows[r - 1] : "";
}

std::string XTerminal::screenText() const {
  std::string text;
  for (const std::string& line : screen()) text += line + "\n";
  return text;
}

std::string XTerminal::logs() const {
  std::string text;
  for (const char* name : {"xvfb.log", "emulator.log", "xdotool.log"})
    text += std::string(name) + ":\n" + readFile(folder_.path(name)).value_or("(none)\n");
  text +=
      "screen.log: " + std::to_string(readFile(folder_.path("screen.log")).value_or("").size()) +
      " bytes\n";
  return text;
}

bool XTerminal::waitUntil(const std::function<bool(const std::vector<std::string>&)>& condition,
                          std::chrono::milliseconds within) const {
  // Each round reads the log again and replays it from the start, so no state is kept between
  // rounds.
  return pollUntil([&] { return condition(screen()); }, within);
}

bool XTerminal::waitForText(std::string_view text, std::chrono::milliseconds within) const {
  return waitUntil(holdsText(text), within);
}

bool XTerminal::waitForRow(int r, std::string_view text, std::chrono::milliseconds within) const {
  return waitUntil(rowHolds(r, text), within);
}

bool XTerminal::waitForFile(const std::string& name, std::chrono::milliseconds within) const {
  return pollUntil([&] { return std::filesystem::exists(folder_.path(name)); }, within);
}

bool XTerminal::probeReady(const std::string& name, std::chrono::milliseconds within) const {
  // Keys for a key probe should be sent after this has returned true; before that the terminal may
  // not be in raw mode.
  return waitForFile(name + ".ready", within);
}

std::optional<std::string> XTerminal::probed(const std::string& name,
                                             std::chrono::milliseconds within) const {
  if (!waitForFile(name, within)) return std::nullopt;
  return readFile(folder_.path(name));
}

}  // namespace koru::e2e
