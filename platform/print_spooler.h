#pragma once
// The printer: a print-out goes to the system's print spooler, `lpr`, or `lp` where only that
// exists. The bytes are gathered in a scratch file that the spooler reads as its standard input
// when the print-out is complete. The command is started directly, never through a shell.

#include <optional>
#include <string>
#include <string_view>

namespace koru {

// The full path of `lpr`, else of `lp`, on a colon-separated search path; nothing when neither
// is there.
std::optional<std::string> findSpoolerCommand(std::string_view searchPath);
// The search path of the program's environment.
std::string defaultSearchPath();

class SpoolJob {
 public:
  SpoolJob() = default;
  SpoolJob(const SpoolJob&) = delete;
  SpoolJob& operator=(const SpoolJob&) = delete;
  ~SpoolJob();

  // False when there is no spooler command or no scratch file can be made.
  bool open(std::string_view searchPath);
  bool write(std::string_view bytes);
  // Runs the spooler on the gathered bytes and waits for it; true when it exits with status 0.
  // Its own output goes nowhere, so that it cannot disturb the screen.
  bool submit();

 private:
  std::string command_;
  int scratch_ = -1;
};

}  // namespace koru
