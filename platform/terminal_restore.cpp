#include "platform/terminal_restore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "platform/terminal_writes.h"

namespace koru {
namespace {

// The key modes given back (bracketed paste off, normal cursor keys and keypad, xterm's saved
// metaSendsEscape), no scroll region (an ending signal may cut a frame that moves rows), default
// colours, screen cleared (the alternate one; on the Linux console, which has none, the only one),
// normal screen, cursor shown.
constexpr char LeaveScreen[] =
    "\x1b[?2004l\x1b[?1l\x1b>\x1b[?1036r\x1b[r\x1b[0m\x1b[H\x1b[2J\x1b[?1049l\x1b[?25h";

int inputFd = -1;
int outputFd = -1;
termios originalModes;
volatile sig_atomic_t modesActive = 0;
volatile sig_atomic_t screenEntered = 0;
volatile sig_atomic_t resizedFlag = 0;
volatile sig_atomic_t continuedFlag = 0;
volatile sig_atomic_t endSignal = 0;
// Set before a byte goes into the pipe, cleared just before the pipe is drained: while it is clear
// the pipe holds nothing, and the key loop need not read it.
volatile sig_atomic_t eventsPending = 0;
int eventPipe[2] = {-1, -1};
bool armed = false;

// The signals that end the program at once, crashes included.
constexpr int EndingSignals[] = {SIGINT, SIGQUIT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};
// The signals that ask it to end: it does so from its key wait, so that it can keep the user's
// work first.
constexpr int EndRequests[] = {SIGTERM, SIGHUP};

// Async-signal-safe: write(), poll(), clock_gettime() and tcsetattr() only. The modes come back
// even when the terminal takes no more bytes.
void giveBack(int patience) {
  if (!modesActive) return;
  modesActive = 0;
  if (screenEntered) {
    screenEntered = 0;
    writeWithin(outputFd, LeaveScreen, sizeof LeaveScreen - 1, patience);
  }
  tcsetattr(inputFd, TCSANOW, &originalModes);
}

void install(int signal, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(signal, &action, nullptr);
}

void notify() {
  const int saved = errno;
  eventsPending = 1;
  const char byte = 0;
  [[maybe_unused]] const ssize_t n = write(eventPipe[1], &byte, 1);
  errno = saved;
}

void onEndingSignal(int signal) {
  giveBack(EndPatienceMs);
  // SA_RESETHAND has put back the default action, which ends the program once the handler returns.
  raise(signal);
}

// The first request is the one the program ends by; one more (a session manager sends SIGTERM
// and SIGHUP together) changes nothing: the program is on its way out, keeping the user's work.
void onEndRequest(int signal) {
  if (endSignal == 0) endSignal = signal;
  notify();
}

void onStop(int) {
  const int saved = errno;
  const bool wasActive = modesActive;
  giveBack(EndPatienceMs);
  install(SIGTSTP, SIG_DFL, 0);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(SIGTSTP);  // stops here until SIGCONT
  install(SIGTSTP, onStop, SA_RESTART);
  if (wasActive) continuedFlag = 1;
  notify();
  errno = saved;
}

void onContinue(int) {
  continuedFlag = 1;
  notify();
}

void onResize(int) {
  resizedFlag = 1;
  notify();
}

bool hasDefaultAction(int signal) {
  struct sigaction current {};
  return sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_DFL;
}

}  // namespace

void armTerminalRestore(int input, int output, const termios& original) {
  inputFd = input;
  outputFd = output;
  originalModes = original;
  if (armed) return;
  armed = true;
  if (pipe(eventPipe) == 0) {
    for (int fd : eventPipe) {
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
      fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
  }
  // A signal the program was started to ignore (nohup) stays ignored, and one that somebody else
  // handles (a sanitizer's crash report) stays theirs.
  for (int s : EndingSignals)
    if (hasDefaultAction(s)) install(s, onEndingSignal, SA_RESETHAND);
  for (int s : EndRequests)
    if (hasDefaultAction(s)) install(s, onEndRequest, SA_RESTART);
  if (hasDefaultAction(SIGTSTP)) install(SIGTSTP, onStop, SA_RESTART);
  install(SIGCONT, onContinue, SA_RESTART);
  install(SIGWINCH, onResize, SA_RESTART);
  std::atexit([] { restoreTerminal(EndPatienceMs); });
}

void setTerminalModesActive(bool active) {
  modesActive = active;
}
void setAlternateScreenEntered(bool entered) {
  screenEntered = entered;
}

void restoreTerminal(int patience) {
  if (!armed) return;
  giveBack(patience);
}

bool endRequested() {
  return endSignal != 0;
}

int terminalEventDescriptor() {
  return eventPipe[0];
}

TerminalEvents takeTerminalEvents() {
  TerminalEvents events;
  events.endSignal = endSignal;
  if (!eventsPending) return events;
  eventsPending = 0;
  char drain[64];
  while (read(eventPipe[0], drain, sizeof drain) > 0) {
  }
  events.resized = resizedFlag;
  events.continued = continuedFlag;
  events.endSignal = endSignal;
  resizedFlag = 0;
  continuedFlag = 0;
  return events;
}

}  // namespace koru
