#pragma once
// A program on a pseudo-terminal (80 x 25 unless told), for measuring it beside its peers: keys
// are written to it as a terminal would send them, and what it sends back is read and counted
// until it has been quiet for a while.

#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace koru::bench {

struct TerminalSize {
  int columns = 80, rows = 25;
};

// What the kernel tells of a process's resident memory (/proc/PID/status), in bytes.
struct ResidentMemory {
  double now = 0;   // VmRSS
  double peak = 0;  // VmHWM
};

class PtyProgram {
 public:
  struct Reply {
    std::size_t bytes = 0;
    std::chrono::nanoseconds settled{};  // from the write (or the start) to the last byte that came
    bool textCame = true;                // sendUntil, firstScreen: whether `lastText` came
  };

  // Runs the program (looked up on PATH) in `directory` with TERM=`term`.
  PtyProgram(const std::vector<std::string>& programAndArguments, const std::string& directory,
             const std::string& term = "xterm-256color", TerminalSize size = {});
  ~PtyProgram();  // kills the program
  PtyProgram(const PtyProgram&) = delete;
  PtyProgram& operator=(const PtyProgram&) = delete;

  // Writes `keys` at once and reads until nothing came for `quiet`.
  Reply send(std::string_view keys,
             std::chrono::milliseconds quiet = std::chrono::milliseconds(60));
  // Reads until nothing came for `quiet`.
  Reply settle(std::chrono::milliseconds quiet);
  // Writes `keys` at once and reads until `lastText` came and then nothing for `quiet` (or until
  // `patience` has passed without it): for a screen that takes a while before its first byte.
  Reply sendUntil(std::string_view keys, std::string_view lastText,
                  std::chrono::milliseconds quiet = std::chrono::milliseconds(100),
                  std::chrono::milliseconds patience = std::chrono::milliseconds(30000));
  // Reads the program's first screen as sendUntil does, its time from the start of the program
  // and its bytes all it has sent. Only before any other read.
  Reply firstScreen(std::string_view lastText,
                    std::chrono::milliseconds quiet = std::chrono::milliseconds(100),
                    std::chrono::milliseconds patience = std::chrono::milliseconds(30000));
  ResidentMemory memory() const;
  // Whether the program has not ended (or crashed) yet.
  bool running();
  // Sends the program a signal (SIGWINCH: the terminal's size changed, draw it anew).
  void signal(int number) const;

 private:
  static constexpr std::chrono::milliseconds NoPatienceLimit = std::chrono::hours(24);

  bool write(std::string_view keys);
  // Reads until `lastText` came (at once when it is empty) and then nothing for `quiet`.
  Reply readUntil(std::chrono::steady_clock::time_point start, std::string_view lastText,
                  std::chrono::milliseconds quiet, std::chrono::milliseconds patience);

  std::chrono::steady_clock::time_point started_;
  pid_t pid_ = -1;
  int fd_ = -1;
};

// Whether a program of this name is on PATH.
bool programAvailable(const std::string& name);
// The path of a program in the folder of this one (the build puts koru beside the benchmarks).
std::string programBesideThisOne(const std::string& name);

}  // namespace koru::bench
