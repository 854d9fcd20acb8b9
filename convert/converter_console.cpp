#include "convert/converter_console.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/cp437.h"

namespace koru {

namespace {

constexpr int InputDescriptor = 0;
constexpr int OutputDescriptor = 1;

void writeAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

// Reads one byte; false at the end of input or on an error. A signal that interrupts the wait
// runs `interrupted` and the wait goes on.
template <typename OnInterrupt>
bool readByte(uint8_t& byte, OnInterrupt interrupted) {
  for (;;) {
    const ssize_t got = ::read(InputDescriptor, &byte, 1);
    if (got == 1) return true;
    if (got < 0 && errno == EINTR) {
      interrupted();
      continue;
    }
    return false;
  }
}

// Reads up to the end of the line; nothing when the input ends before any byte.
template <typename OnInterrupt>
std::optional<std::string> readInputLine(std::size_t maxLength, OnInterrupt interrupted) {
  std::string line;
  bool any = false;
  uint8_t byte;
  while (readByte(byte, interrupted)) {
    any = true;
    if (byte == '\n') break;
    line.push_back(static_cast<char>(byte));
  }
  if (!any) return std::nullopt;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.size() > maxLength) line.resize(maxLength);
  return line;
}

// Lines written plainly: for a pipe, a file, or a terminal on only one side.
class PlainConsole : public ConverterConsole {
 public:
  ~PlainConsole() override { flush(); }
  void showBanner(std::string_view title, std::string_view note) override {
    writeLine(title);
    writeLine(note);
  }
  void write(std::string_view text) override { pending_ += glyphText(text); }
  void endLine() override { pending_ += '\n'; }
  std::optional<std::string> readLine(std::size_t maxLength) override {
    flush();
    auto line = readInputLine(maxLength, [] {});
    if (line) {
      write(*line);  // as a terminal would have echoed it
      endLine();
    }
    return line;
  }
  // A key is the first byte of a line; an empty line is the Enter key.
  std::optional<uint8_t> readKey() override {
    flush();
    const auto line = readInputLine(std::string::npos, [] {});
    if (!line) return std::nullopt;
    return line->empty() ? uint8_t{'\r'} : static_cast<uint8_t>((*line)[0]);
  }

 private:
  void flush() {
    writeAll(OutputDescriptor, pending_);
    pending_.clear();
  }
  std::string pending_;
};

// What a signal handler needs to put the terminal back: set once, before any handler runs.
struct TerminalRestore {
  struct termios saved;
  volatile sig_atomic_t rows = 25;
  volatile sig_atomic_t resized = 0;
};
TerminalRestore restore;

// "ESC 7" keeps the cursor, "ESC [ r" gives the whole screen back to scrolling (and homes the
// cursor), "ESC 8" puts the cursor back.
constexpr char ReleaseScrolling[] =
    "\x1b"
    "7"
    "\x1b[r"
    "\x1b"
    "8";

std::string confineScrolling(int rows) {
  return "\x1b"
         "7"
         "\x1b[3;" +
         std::to_string(rows) +
         "r"
         "\x1b"
         "8";
}

int terminalRows() {
  struct winsize size;
  if (ioctl(OutputDescriptor, TIOCGWINSZ, &size) == 0 && size.ws_row >= 3) return size.ws_row;
  return 25;
}

void leaveTerminal() {
  (void)!::write(OutputDescriptor, ReleaseScrolling, sizeof ReleaseScrolling - 1);
  tcsetattr(InputDescriptor, TCSANOW, &restore.saved);
}

// Takes the signal again with its default action, at once: the handler runs with it blocked.
void raiseByDefault(int signal) {
  std::signal(signal, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  std::raise(signal);
}

void onEndingSignal(int signal) {
  leaveTerminal();
  raiseByDefault(signal);
}

void installHandler(int signal, void (*handler)(int));

void onStop(int) {
  leaveTerminal();
  raiseByDefault(SIGTSTP);
  // Running again: the scrolling area is set anew at the next read.
  installHandler(SIGTSTP, onStop);
  restore.resized = 1;
}

void onResize(int) {
  restore.resized = 1;
}

void installHandler(int signal, void (*handler)(int)) {
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a waiting read returns, so the resize is seen at once
  sigaction(signal, &action, nullptr);
}

// A terminal on both sides: the banner on rows 1 and 2, a scrolling area from row 3 down.
class ScreenConsole : public ConverterConsole {
 public:
  ScreenConsole() {
    tcgetattr(InputDescriptor, &restore.saved);
    restore.rows = terminalRows();
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) installHandler(signal, onEndingSignal);
    installHandler(SIGTSTP, onStop);
    installHandler(SIGWINCH, onResize);
  }
  ~ScreenConsole() override {
    if (banner_) pending_ += ReleaseScrolling;
    flush();
    tcsetattr(InputDescriptor, TCSANOW, &restore.saved);
  }

  void showBanner(std::string_view title, std::string_view note) override {
    banner_ = true;
    pending_ += "\x1b[H\x1b[2J";  // home, clear the screen
    pending_ += glyphText(title);
    pending_ += "\r\n";
    pending_ += glyphText(note);
    pending_ += confineScrolling(restore.rows);
    pending_ += "\x1b[3;1H";  // row 3, column 1
  }
  void write(std::string_view text) override { pending_ += glyphText(text); }
  void endLine() override { pending_ += "\r\n"; }
  void clearToLineEnd() override { pending_ += "\x1b[K"; }

  // The terminal's own line editing reads the line and echoes it.
  std::optional<std::string> readLine(std::size_t maxLength) override {
    flush();
    struct termios lineMode = restore.saved;
    lineMode.c_lflag |= ICANON | ECHO;
    tcsetattr(InputDescriptor, TCSANOW, &lineMode);
    return readInputLine(maxLength, [this] { followResize(); });
  }

  std::optional<uint8_t> readKey() override {
    flush();
    struct termios keyMode = restore.saved;
    keyMode.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    keyMode.c_cc[VMIN] = 1;
    keyMode.c_cc[VTIME] = 0;
    tcsetattr(InputDescriptor, TCSANOW, &keyMode);
    uint8_t key;
    const bool got = readByte(key, [this] { followResize(); });
    // The rest of a key that sends several bytes (ESC [ A, or a UTF-8 character) is dropped.
    bool more = false;
    if (got && (key == 0x1b || key >= 0x80)) {
      uint8_t rest;
      struct pollfd input {
        InputDescriptor, POLLIN, 0
      };
      while (poll(&input, 1, 30) == 1 && ::read(InputDescriptor, &rest, 1) == 1) more = true;
    }
    tcsetattr(InputDescriptor, TCSANOW, &restore.saved);
    if (!got) return std::nullopt;
    return more ? uint8_t{0} : key;
  }

 private:
  void followResize() {
    if (!restore.resized) return;
    restore.resized = 0;
    restore.rows = terminalRows();
    if (banner_) writeAll(OutputDescriptor, confineScrolling(restore.rows));
  }
  void flush() {
    followResize();
    writeAll(OutputDescriptor, pending_);
    pending_.clear();
  }

  bool banner_ = false;
  std::string pending_;
};

}  // namespace

std::unique_ptr<ConverterConsole> makeStandardConsole() {
  if (isatty(InputDescriptor) && isatty(OutputDescriptor)) return std::make_unique<ScreenConsole>();
  return std::make_unique<PlainConsole>();
}

}  // namespace koru
