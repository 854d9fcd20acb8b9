#include "platform/terminal_session.h"

#include <poll.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <utility>

#include "platform/console_keymap.h"
#include "platform/cp437.h"
#include "platform/terminal_restore.h"
#include "platform/terminal_writes.h"

namespace koru {
namespace {

// The alternate screen, with the cursor shown (a program before may have hidden it); then the key
// modes: Alt sends ESC and the key in xterm (its metaSendsEscape, the old value saved first), the
// cursor keys in application mode, and bracketed paste. Terminals that know none of them ignore
// them.
constexpr std::string_view EnterAlternateScreen =
    "\x1b[?1049h\x1b[?25h\x1b[?1036s\x1b[?1036h\x1b[?1h\x1b[?2004h";
// The keypad in application mode: st sends Delete, Insert and Ctrl-End as xterm does only then
// (and its keypad's arrows as ESC O and a digit's letter, which the decoder reads as arrows). Not
// on the Linux console nor in rxvt, which need it for nothing and in it send the keypad's cursor
// keys as its digits whatever Num Lock says.
constexpr std::string_view ApplicationKeypad = "\x1b=";

// More than any paste KORU can take (18,000 residues with their line ends); the rest of a longer
// paste is dropped, so that a paste without an end cannot fill the memory.
constexpr std::size_t MaxPasteBytes = 1 << 20;

// Milliseconds from now to `then`, rounded up, at least 0.
int millisecondsUntil(std::chrono::steady_clock::time_point then) {
  const auto left = then - std::chrono::steady_clock::now();
  if (left <= std::chrono::steady_clock::duration::zero()) return 0;
  return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
}

// Standard error is often the terminal that has stopped reading: it gets a second's patience too.
void tellOnStandardError(const std::string& text) {
  const int own = isatty(STDERR_FILENO) ? openNonBlockingWriter(STDERR_FILENO) : -1;
  writeWithin(own >= 0 ? own : STDERR_FILENO, text.data(), text.size(), EndPatienceMs);
  if (own >= 0) ::close(own);
}

}  // namespace

bool terminalShowsColour(std::string_view term) {
  if (term.empty() || term == "dumb") return false;
  return !term.ends_with("-mono") && !term.ends_with("-m");
}

bool terminalIsMultiplexer(std::string_view term, bool tmuxOrStySet) {
  return tmuxOrStySet || term.starts_with("screen") || term.starts_with("tmux");
}

std::string altAsMetaNotice(uint8_t key) {
  const std::string name = key == '-'   ? "minus"
                           : key == '=' ? "="
                                        : std::string(1, static_cast<char>(key & ~0x20));
  return "Was that Alt-" + name + "? Under tmux or screen, xterm needs XTerm*metaSendsEscape: true";
}

TerminalSession::TerminalSession(KeyDialect dialect, int inputFd, int outputFd)
    : inputFd_(inputFd),
      outputFd_(outputFd),
      applicationKeypad_(dialect == KeyDialect::Xterm),
      decoder_(dialect) {
  // On a virtual console the keymap says what the shifted function keys send.
  if (dialect == KeyDialect::LinuxConsole)
    if (const std::optional<ShiftedFunctionKeys> keys = consoleShiftedFunctionKeys(inputFd))
      decoder_.setShiftedFunctionKeys(*keys);
}

TerminalSession::~TerminalSession() {
  close();
}

bool TerminalSession::open() {
  if (tcgetattr(inputFd_, &originalModes_) != 0) return false;
  rawModes_ = originalModes_;
  // Every key reaches the program as a byte: no echo, no line editing, no signals from Ctrl-C,
  // Ctrl-Z or Ctrl-\, no flow control from Ctrl-S and Ctrl-Q, no CR/NL translation, all 8 bits.
  // Output processing stays as it is.
  rawModes_.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR |
                                              ICRNL | IXON | IXOFF);
  rawModes_.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  rawModes_.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  rawModes_.c_cflag |= CS8;
  rawModes_.c_cc[VMIN] = 1;
  rawModes_.c_cc[VTIME] = 0;
  // Without a descriptor of its own, writes wait as long as the terminal makes them.
  writerFd_ = openNonBlockingWriter(outputFd_);
  armTerminalRestore(inputFd_, writer(), originalModes_);
  enterRawMode();
  measure();
  toldColumns_ = columns_;
  toldRows_ = rows_;
  open_ = true;
  return true;
}

void TerminalSession::enterRawMode() {
  tcsetattr(inputFd_, TCSANOW, &rawModes_);
  setTerminalModesActive(true);
}

void TerminalSession::close() {
  giveBack(-1);
}

void TerminalSession::giveBack(int patience) {
  if (!open_) return;
  open_ = false;
  restoreTerminal(patience);
  alternateScreen_ = false;
  if (writerFd_ >= 0) ::close(std::exchange(writerFd_, -1));
}

bool TerminalSession::keyPressed() {
  readWaitingBytes();
  takeEvents();
  const bool waiting = keyReady();
  if (!waiting) flush();  // a program that polls is waiting too
  return waiting;
}

uint8_t TerminalSession::readKey() {
  while (!keyReady()) waitUntil(std::nullopt);
  const uint8_t key = keys_.front();
  keys_.pop_front();
  pastes_.handOut(key);
  return key;
}

bool TerminalSession::waitForKey(int milliseconds) {
  if (milliseconds < 0) return waitUntil(std::nullopt);
  return waitUntil(Clock::now() + std::chrono::milliseconds(milliseconds));
}

void TerminalSession::delay(int milliseconds) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(0, milliseconds));
  for (;;) {
    takeEvents();
    flush();
    const int timeout = millisecondsUntil(deadline);
    if (timeout == 0) return;
    pollfd events{terminalEventDescriptor(), POLLIN, 0};
    poll(&events, 1, timeout);
  }
}

bool TerminalSession::waitUntil(std::optional<Clock::time_point> deadline) {
  for (;;) {
    readWaitingBytes();
    takeEvents();
    if (keyReady()) return true;
    flush();
    int timeout = deadline ? millisecondsUntil(*deadline) : -1;
    if (deadline && timeout == 0) return false;
    if (decoder_.pending()) {
      const int escape =
          millisecondsUntil(lastByteTime_ + std::chrono::milliseconds(KeyDecoder::EscapeTimeoutMs));
      timeout = timeout < 0 ? escape : std::min(timeout, escape);
    }
    pollfd events[2] = {{inputFd_, POLLIN, 0}, {terminalEventDescriptor(), POLLIN, 0}};
    if (poll(events, 2, timeout) < 0 && errno != EINTR) end(SIGHUP);
    if ((events[0].revents & (POLLHUP | POLLERR | POLLNVAL)) && !(events[0].revents & POLLIN))
      end(SIGHUP);
  }
}

void TerminalSession::readWaitingBytes() {
  // Keys already decoded are enough to go on with: a burst of keys costs no call per key.
  if (keyReady()) return;
  for (;;) {
    pollfd input{inputFd_, POLLIN, 0};
    if (poll(&input, 1, 0) <= 0 || !(input.revents & POLLIN)) break;
    uint8_t bytes[4096];
    const ssize_t n = read(inputFd_, bytes, sizeof bytes);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) end(SIGHUP);
    for (ssize_t i = 0; i < n; ++i) take(decoder_.feed(bytes[i]));
    lastByteTime_ = Clock::now();
  }
  if (decoder_.pending() &&
      Clock::now() - lastByteTime_ >= std::chrono::milliseconds(KeyDecoder::EscapeTimeoutMs))
    take(decoder_.timeout());
}

void TerminalSession::take(const PcKeys& keys) {
  if (multiplexer_ && keys.metaFormOf() != 0 && !altNoticeGiven_) {
    notice_ = altAsMetaNotice(keys.metaFormOf());
    altNoticeGiven_ = true;
  }
  switch (keys.kind()) {
    case PcKeys::Kind::Keys:
      keys_.insert(keys_.end(), keys.begin(), keys.end());
      break;
    case PcKeys::Kind::PasteBegins:
      paste_.clear();
      break;
    case PcKeys::Kind::Pasted:
      if (paste_.size() + keys.size() <= MaxPasteBytes) paste_.append(keys.begin(), keys.end());
      break;
    case PcKeys::Kind::PasteEnds:
      pastes_.add(cp437FromUtf8(paste_));
      paste_.clear();
      keys_.push_back(0);
      keys_.push_back(PasteScanCode);
      break;
  }
}

void TerminalSession::takeEvents() {
  const TerminalEvents events = takeTerminalEvents();
  if (!open_) return;
  if (events.endSignal != 0) end(events.endSignal);
  if (events.continued) {  // the shell had the terminal: set it up again and repaint
    enterRawMode();
    alternateScreen_ = false;
    setAlternateScreenEntered(false);
  }
  if (events.resized || events.continued) {
    measure();
    renderer_.invalidate();
    noticeShown_ = false;
    tellNewSize();
  }
}

void TerminalSession::tellNewSize() {
  if (!resizeHandler_ || tooSmall() || (columns_ == toldColumns_ && rows_ == toldRows_)) return;
  toldColumns_ = columns_;
  toldRows_ = rows_;
  resizeHandler_(columns_, rows_);
}

void TerminalSession::flush() {
  if (!open_ || !console_) return;
  frame_.clear();
  if (!alternateScreen_) {
    frame_ += EnterAlternateScreen;
    if (applicationKeypad_) frame_ += ApplicationKeypad;
    alternateScreen_ = true;
    setAlternateScreenEntered(true);
    renderer_.invalidate();
  }
  if (tooSmall()) {
    if (!noticeShown_) {
      frame_ += TerminalRenderer::ClearScreen;
      frame_ += "\x1b[H";
      frame_ += TooSmallNotice.substr(0, static_cast<std::size_t>(columns_));
      noticeShown_ = true;
      renderer_.invalidate();
    }
  } else {
    renderer_.render(*console_, frame_);
  }
  send(frame_);
}

void TerminalSession::measure() {
  winsize size{};
  if (ioctl(outputFd_, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
    columns_ = size.ws_col;
    rows_ = size.ws_row;
  } else {  // a terminal that does not tell is taken to be large enough
    columns_ = ScreenColumns;
    rows_ = ScreenRows;
  }
  renderer_.setTerminalSize(columns_, rows_);
}

void TerminalSession::send(const std::string& bytes) {
  std::size_t sent = 0;
  // A terminal that has stopped reading holds the frame up, but never an end from outside: a
  // signal cuts the wait short, and the wait looks again now and then lest it came just before.
  while (sent < bytes.size() && !endRequested()) {
    const ssize_t n = write(writer(), bytes.data() + sent, bytes.size() - sent);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      pollfd output{writer(), POLLOUT, 0};
      poll(&output, 1, 100);
      continue;
    }
    if (n <= 0) return;  // the terminal is gone; the hang-up follows
    sent += static_cast<std::size_t>(n);
  }
}

// The terminal is gone, or the program was asked to end: let the end handler keep what it must,
// give the terminal back as far as it takes it, tell what the handler said, and end by the signal.
// The work is kept first, as a terminal that has stopped reading makes the rest wait a while.
void TerminalSession::end(int signal) {
  sigset_t requests;  // a second request waits until the end handler is done
  sigemptyset(&requests);
  sigaddset(&requests, SIGHUP);
  sigaddset(&requests, SIGTERM);
  sigprocmask(SIG_BLOCK, &requests, nullptr);
  std::string report;
  if (const EndHandler handler = std::exchange(endHandler_, nullptr)) report = handler();
  giveBack(EndPatienceMs);
  if (!report.empty()) tellOnStandardError(report);
  std::signal(signal, SIG_DFL);
  sigprocmask(SIG_UNBLOCK, &requests, nullptr);
  std::raise(signal);
  std::_Exit(128 + signal);
}

}  // namespace koru
