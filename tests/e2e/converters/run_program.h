/*
 * Forks a child joined to the caller by two pipes, then feeds its input and drains its output in
 * one poll loop, so neither process stalls the other on a full pipe. The loop ends at end of
 * output or at the deadline. What remains of the same allowance goes to waiting for the exit, and
 * a child that outlasts it is killed and reaped.
 */
#pragma once
// Runs a program with its answers on standard input, in a given directory, and collects what it
// writes. A program that has not ended within the time allowed is killed: a test never hangs.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/support/polling.h"

namespace koru::test {

struct ProgramRun {
  int status = -1;  // the exit status; -1 when it was killed or could not start
  bool timedOut = false;
  std::string output;  // standard output and standard error, interleaved
};

inline ProgramRun runProgram(const std::vector<std::string>& command, const std::string& input,
                             const std::string& directory, int timeoutSeconds = 30) {
  ProgramRun run;
  int toChild[2], fromChild[2];
  if (pipe(toChild) != 0) return run;
  if (pipe(fromChild) != 0) return run;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(toChild[0], 0);
    dup2(fromChild[1], 1);
    dup2(fromChild[1], 2);
    // If the child kept its copy of toChild[1], it would hold its own input open and never read
    // end of file.
    close(toChild[0]);
    close(toChild[1]);
    close(fromChild[0]);
    close(fromChild[1]);
    // A failed chdir gives status 126 and a failed execv 127, as in a shell. execv runs after
    // chdir and searches no PATH, so a relative program path is resolved from that directory.
    if (chdir(directory.c_str()) != 0) _exit(126);
    std::vector<char*> argv;
    for (const auto& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(toChild[0]);
  // With this end left open here, read would never report end of output.
  close(fromChild[1]);
  fcntl(toChild[1], F_SETFL, O_NONBLOCK);
  // When the child exits without reading its input, write then fails with EPIPE instead of ending
  // the test process.
  signal(SIGPIPE, SIG_IGN);

  std::size_t sent = 0;
  bool inputOpen = true;
  if (input.empty()) {
    close(toChild[1]);
    inputOpen = false;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      run.timedOut = true;
      kill(pid, SIGKILL);
      break;
    }
    // poll skips a negative descriptor, so closed input no longer wakes the loop.
    struct pollfd wait[2] = {{fromChild[0], POLLIN, 0}, {inputOpen ? toChild[1] : -1, POLLOUT, 0}};
    if (poll(wait, 2, static_cast<int>(left.count())) < 0) continue;
    if (inputOpen && (wait[1].revents & (POLLOUT | POLLERR | POLLHUP))) {
      const ssize_t n = write(toChild[1], input.data() + sent, input.size() - sent);
      if (n > 0) sent += static_cast<std::size_t>(n);
      if (n < 0 || sent == input.size()) {
        close(toChild[1]);
        inputOpen = false;
      }
    }
    if (wait[0].revents & (POLLIN | POLLHUP | POLLERR)) {
      char buffer[4096];
      const ssize_t n = read(fromChild[0], buffer, sizeof buffer);
      if (n <= 0) break;
      run.output.append(buffer, static_cast<std::size_t>(n));
    }
  }
  if (inputOpen) close(toChild[1]);
  close(fromChild[0]);
  int status = 0;
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  if (!pollUntil([&] { return waitpid(pid, &status, WNOHANG) != 0; }, left,
                 std::chrono::milliseconds(10))) {
    run.timedOut = true;
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  if (!run.timedOut && WIFEXITED(status)) run.status = WEXITSTATUS(status);
  return run;
}

}  // namespace koru::test
