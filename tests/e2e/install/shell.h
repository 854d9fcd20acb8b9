#pragma once
// Runs a shell command line for the installation tests: what it writes on standard output and
// its exit status. The command line itself says where standard input and error go.

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "tests/e2e/support/tmux_session.h"

namespace koru::e2e {

struct ShellResult {
  int status = -1;  // the exit status; -1 when the shell could not be run or was killed
  std::string output;
};

inline ShellResult runShell(const std::string& commandLine) {
  ShellResult result;
  std::FILE* pipe = ::popen(commandLine.c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
  const int status = ::pclose(pipe);
  if (status != -1 && WIFEXITED(status)) result.status = WEXITSTATUS(status);
  return result;
}

inline std::string shellWord(const std::string& word) {
  return TmuxSession::quote(word);
}

}  // namespace koru::e2e
