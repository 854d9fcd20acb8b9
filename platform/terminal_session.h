#pragma once
// The real keyboard, clock and screen: a terminal in raw mode on the alternate screen.
//
// Keys are read and decoded as they come; the screen (the Console grid) is sent only when the
// program is about to wait, so keys that are already waiting are handled first. Every wait is a
// blocking poll(), which also wakes up for a resize (repaint) and a continue after a stop (set the
// terminal up again). A terminal smaller than 80 x 25 shows a short notice instead of the screen,
// and the keys typed meanwhile wait until it is large enough again. The grid is shown from the
// terminal's top left; a resize handler may make it the terminal's size.
//
// When the terminal goes away (end of input, an error on it) or SIGHUP or SIGTERM comes, the
// session runs the end handler, gives the terminal back, writes what the handler said on standard
// error and ends the program by that signal (SIGHUP for a terminal that went away). This happens
// in the key wait, never in a handler. No write to the terminal waits for ever once an end is
// asked for: a terminal that has stopped reading neither keeps the program from its end handler
// nor from ending.

#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "platform/console.h"
#include "platform/key_decoder.h"
#include "platform/keyboard.h"
#include "platform/pasted_texts.h"
#include "platform/terminal_renderer.h"

namespace koru {

// Whether a terminal of this TERM shows colours: all but the dumb and the monochrome ones
// ("xterm-mono", "linux-m").
bool terminalShowsColour(std::string_view term);

// Whether the terminal is tmux or GNU screen, by TERM or by the variable each sets (TMUX, STY).
// Neither passes on the mode that makes xterm send Alt as ESC and the key.
bool terminalIsMultiplexer(std::string_view term, bool tmuxOrStySet);

// Said once when, inside tmux or screen, a character comes that is the Meta form of a key with an
// Alt command: xterm behind them sends Alt as the 8th bit.
std::string altAsMetaNotice(uint8_t key);

class TerminalSession : public Keyboard, public Clock {
 public:
  static constexpr std::string_view TooSmallNotice = "KORU needs a terminal of 80 x 25 or more";

  explicit TerminalSession(KeyDialect dialect, int inputFd = STDIN_FILENO,
                           int outputFd = STDOUT_FILENO);
  ~TerminalSession() override;
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Puts the terminal into raw mode. False (errno set) when the input is no terminal.
  bool open();
  // The grid to show from now on.
  void show(const Console& console) { console_ = &console; }
  // Whether the terminal is tmux or screen (see terminalIsMultiplexer).
  void setMultiplexer(bool multiplexer) { multiplexer_ = multiplexer; }
  // Whether the terminal may be asked to move rows (see terminalMovesRows).
  void allowRowMoves(bool allowed) { renderer_.allowRowMoves(allowed); }
  // Gives the terminal back: default colours, cursor shown, normal screen, the modes it had.
  void close();
  // The terminal's size, as measured when open() ran and at every resize since.
  int terminalColumns() const { return columns_; }
  int terminalRows() const { return rows_; }
  // Told the terminal's new size whenever it measures other than the size last told (or measured
  // by open()) and is 80 x 25 or more: in a wait, before the next frame, never in a signal handler.
  // It may resize the console and draw into it; the frame that follows shows that.
  using ResizeHandler = std::function<void(int columns, int rows)>;
  void setResizeHandler(ResizeHandler handler) { resizeHandler_ = std::move(handler); }
  // What to do before the program is ended from outside, while the terminal still shows the
  // screen: the handler must not draw. What it returns is written on standard error once the
  // terminal has been given back (nothing when it returns nothing).
  using EndHandler = std::function<std::string()>;
  void setEndHandler(EndHandler handler) { endHandler_ = std::move(handler); }

  bool keyPressed() override;
  uint8_t readKey() override;
  bool waitForKey(int milliseconds) override;
  void delay(int milliseconds) override;
  std::string_view pastedText() const override { return pastes_.current(); }
  std::string takeNotice() override { return std::exchange(notice_, std::string()); }

 private:
  using Clock = std::chrono::steady_clock;

  // Waits for a key until the deadline (none: for ever); true when one is waiting.
  bool waitUntil(std::optional<Clock::time_point> deadline);
  // Reads what the terminal has sent without waiting, and ends an escape whose time is up.
  void readWaitingBytes();
  // Queues what the decoder made of some bytes; a finished paste becomes one paste key.
  void take(const PcKeys& keys);
  void takeEvents();
  // Sends the screen, or the notice when the terminal is too small.
  void flush();
  void enterRawMode();
  void measure();  // the terminal's size
  // Tells the resize handler a size it has not been told, once the terminal is large enough.
  void tellNewSize();
  void send(const std::string& bytes);
  // close(), waiting at most `patience` ms for the terminal to take the bytes (< 0: for ever).
  void giveBack(int patience);
  // Where the frames go: a non-blocking descriptor of the terminal when one could be opened.
  int writer() const { return writerFd_ >= 0 ? writerFd_ : outputFd_; }
  bool tooSmall() const { return columns_ < ScreenColumns || rows_ < ScreenRows; }
  // A key to hand out. No key is carried out blind: while the terminal is too small, keys wait.
  bool keyReady() const { return !keys_.empty() && !tooSmall(); }
  [[noreturn]] void end(int signal);

  int inputFd_, outputFd_;
  int writerFd_ = -1;
  bool applicationKeypad_;
  bool open_ = false;
  termios originalModes_{};
  termios rawModes_{};
  KeyDecoder decoder_;
  Clock::time_point lastByteTime_{};
  std::deque<uint8_t> keys_;
  std::string paste_;  // the bytes of the paste being read
  PastedTexts pastes_;
  const Console* console_ = nullptr;
  TerminalRenderer renderer_;
  std::string frame_;
  bool alternateScreen_ = false;
  int columns_ = ScreenColumns, rows_ = ScreenRows;
  int toldColumns_ = ScreenColumns, toldRows_ = ScreenRows;
  bool noticeShown_ = false;
  bool multiplexer_ = false;
  bool altNoticeGiven_ = false;
  std::string notice_;  // for takeNotice()
  EndHandler endHandler_;
  ResizeHandler resizeHandler_;
};

}  // namespace koru
