#pragma once
// A program run as a child in a process group of its own, away from the terminal: its input is
// /dev/null and its output and errors go into files. The group is ended with it, so that nothing
// it started is left behind.

#include <optional>
#include <string>
#include <vector>

namespace koru {

// How a child ended.
struct ChildEnd {
  bool exited = false;  // by exit, with `status`; else killed by `signal`
  int status = 0;
  int signal = 0;
  bool succeeded() const { return exited && status == 0; }
};

class ChildProcess {
 public:
  // Starts the program of `words[0]`, looked up on PATH when it holds no '/', with the other
  // words as its arguments, and no shell between. Nothing when it could not be started, with the
  // reason in `error`.
  static std::optional<ChildProcess> start(const std::vector<std::string>& words,
                                           const std::string& outputFile,
                                           const std::string& errorFile, std::string& error);
  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&&) = delete;
  ~ChildProcess();  // stops a child that still runs

  // Waits at most `milliseconds` for the child to end, without using the processor meanwhile;
  // true once it has ended. Whatever else of its group still runs is ended with it.
  bool waitForEnd(int milliseconds);
  // Ends the whole group: a termination signal, and a kill for what is still there after a
  // moment; then the child is reaped.
  void stop();
  // How it ended, once waitForEnd said so or stop ran.
  const ChildEnd& end() const { return end_; }
  int processGroup() const { return pid_; }

 private:
  ChildProcess(int pid, int pidFd) : pid_(pid), pidFd_(pidFd) {}
  void reap();

  int pid_ = -1;  // also the group's id; -1 once reaped or moved from
  int pidFd_ = -1;
  ChildEnd end_;
};

// Kills the groups of every child that still runs: for a program that is ended from outside while
// it waits for one, and must leave nothing behind.
void endRunningChildren();

}  // namespace koru
