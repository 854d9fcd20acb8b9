#pragma once
// The number of a process that has ended: what a side file left by a killed program carries.

#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace koru::test {

inline pid_t endedProcess() {
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("cannot fork");
  if (child == 0) _exit(0);
  int status = 0;
  waitpid(child, &status, 0);
  return child;
}

}  // namespace koru::test
