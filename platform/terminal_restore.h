#pragma once
// Gives the terminal back on every way out: the normal end, exit(), the signals that end the
// program (the handlers only write a prepared string, reset the modes and re-raise), and a
// suspend (SIGTSTP), after which SIGCONT sets the terminal up again. SIGHUP and SIGTERM only ask
// the program to end (an event below); more of them change nothing.
//
// Resizes and continues are told to the program through a file descriptor that becomes readable,
// so that a wait with poll() wakes up for them.

#include <termios.h>

namespace koru {

// How long a way out waits for a terminal that has stopped reading to take the bytes that give it
// back; the modes come back all the same.
constexpr int EndPatienceMs = 1000;

// Remembers the terminal and its modes before raw mode, installs the handlers (once), registers
// the restore with atexit. `outputFd` is where the bytes that give the terminal back go: a
// non-blocking one, so that a terminal that stopped reading cannot hold up the way out.
void armTerminalRestore(int inputFd, int outputFd, const termios& original);
// Whether the terminal is in the program's modes now and so has to be given back.
void setTerminalModesActive(bool active);
// Whether the alternate screen was entered and is to be left.
void setAlternateScreenEntered(bool entered);
// Gives the terminal back now: colours, cursor, normal screen, modes, waiting at most `patience`
// ms for the terminal to take the bytes (< 0: as long as it takes). Does nothing the second time.
void restoreTerminal(int patience = -1);

struct TerminalEvents {
  bool resized = false;
  bool continued = false;  // after a stop: the modes and the screen must be set up again
  int endSignal = 0;       // SIGHUP or SIGTERM asked the program to end; stays set
};
// Readable while events are waiting.
int terminalEventDescriptor();
TerminalEvents takeTerminalEvents();
// Whether SIGHUP or SIGTERM has asked the program to end; nothing is taken.
bool endRequested();

}  // namespace koru
