#include "realign/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <utility>

extern char** environ;

namespace koru {

namespace {

constexpr int StopPatienceMs = 500;

// The groups of the children that run, for a program ended from outside meanwhile.
std::set<int>& runningGroups() {
  static std::set<int> groups;
  return groups;
}

// The signals a child takes as a program started from a shell would.
void defaultSignals(posix_spawnattr_t& attributes) {
  sigset_t all;
  sigfillset(&all);
  posix_spawnattr_setsigdefault(&attributes, &all);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
}

}  // namespace

std::optional<ChildProcess> ChildProcess::start(const std::vector<std::string>& words,
                                                const std::string& outputFile,
                                                const std::string& errorFile, std::string& error) {
  if (words.empty()) {
    error = "no program named";
    return std::nullopt;
  }
  std::vector<char*> argv;
  for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_addopen(&files, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  posix_spawnattr_setpgroup(&attributes, 0);  // a group of its own, named by its pid
  defaultSignals(attributes);

  pid_t pid = -1;
  const int failure = posix_spawnp(&pid, argv[0], &files, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  posix_spawnattr_destroy(&attributes);
  if (failure != 0) {
    error = std::strerror(failure);
    return std::nullopt;
  }
  runningGroups().insert(pid);
  // Through syscall: glibc's header declares pidfd_open without C linkage for C++.
  const int pidFd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  if (pidFd < 0) {
    error = std::strerror(errno);
    ChildProcess child(pid, -1);
    child.stop();
    return std::nullopt;
  }
  return ChildProcess(pid, pidFd);
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)),
      pidFd_(std::exchange(other.pidFd_, -1)),
      end_(other.end_) {}

ChildProcess::~ChildProcess() {
  stop();
  if (pidFd_ >= 0) close(pidFd_);
}

bool ChildProcess::waitForEnd(int milliseconds) {
  if (pid_ < 0) return true;
  pollfd child{pidFd_, POLLIN, 0};
  if (poll(&child, 1, milliseconds) <= 0) return false;
  reap();
  return true;
}

void ChildProcess::stop() {
  if (pid_ < 0) return;
  kill(-pid_, SIGTERM);
  if (pidFd_ >= 0) {
    pollfd child{pidFd_, POLLIN, 0};
    poll(&child, 1, StopPatienceMs);
  }
  reap();
}

// The child is not reaped before its group is killed: while it is a zombie its pid, the group's
// id, cannot be taken by another process.
void ChildProcess::reap() {
  kill(-pid_, SIGKILL);
  runningGroups().erase(pid_);
  int status = 0;
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  end_.exited = WIFEXITED(status);
  end_.status = end_.exited ? WEXITSTATUS(status) : 0;
  end_.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  pid_ = -1;
}

void endRunningChildren() {
  for (const int group : runningGroups()) kill(-group, SIGKILL);
}

}  // namespace koru
