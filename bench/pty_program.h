#pragma once
// A program on a pseudo-terminal of 80 x 25, for measuring it beside its peers: keys are written
// to it as a terminal would send them, and what it sends back is read and counted until it has
// been quiet for a while.

#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace koru::bench {

class PtyProgram {
 public:
  struct Reply {
    std::size_t bytes = 0;
    std::chrono::nanoseconds settled{};  // from the write to the last byte that came
  };

  // Runs the program (looked up on PATH) in `directory` with TERM=`term`.
  PtyProgram(const std::vector<std::string>& programAndArguments, const std::string& directory,
             const std::string& term = "xterm-256color");
  ~PtyProgram();  // kills the program
  PtyProgram(const PtyProgram&) = delete;
  PtyProgram& operator=(const PtyProgram&) = delete;

  // Writes `keys` at once and reads until nothing came for `quiet`.
  Reply send(std::string_view keys,
             std::chrono::milliseconds quiet = std::chrono::milliseconds(60));
  // Reads until nothing came for `quiet`.
  Reply settle(std::chrono::milliseconds quiet);

 private:
  Reply readUntilQuiet(std::chrono::steady_clock::time_point start,
                       std::chrono::milliseconds quiet);

  pid_t pid_ = -1;
  int fd_ = -1;
};

// Whether a program of this name is on PATH.
bool programAvailable(const std::string& name);
// The path of a program in the folder of this one (the build puts koru beside the benchmarks).
std::string programBesideThisOne(const std::string& name);

}  // namespace koru::bench
