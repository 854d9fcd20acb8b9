#include "tests/e2e/support/leftover_reaper.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace koru::e2e {

LeftoverReaper::LeftoverReaper(const std::string& cleanUp) {
  int ends[2];
  // Close-on-exec: no program this process starts holds the pipe open after its own death.
  if (pipe2(ends, O_CLOEXEC) != 0) return;
  const std::string script = "read -r word; [ \"$word\" = done ] || { " + cleanUp + "; }";
  const char* argv[] = {"/bin/sh", "-c", script.c_str(), nullptr};
  const pid_t child = fork();
  if (child == 0) {
    // The reaper is a grandchild in a session of its own, so that killing this process's tree
    // (as ctest does at a timeout) does not take it along.
    if (fork() != 0) _exit(0);
    setsid();
    dup2(ends[0], 0);
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, 1), dup2(null, 2);
    for (int fd = 3; fd < 256; ++fd) close(fd);
    execv("/bin/sh", const_cast<char* const*>(argv));
    _exit(127);
  }
  close(ends[0]);
  if (child < 0) {
    close(ends[1]);
    return;
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  pipe_ = ends[1];
}

LeftoverReaper::~LeftoverReaper() {
  if (pipe_ < 0) return;
  const char done[] = "done\n";
  [[maybe_unused]] const ssize_t written = write(pipe_, done, sizeof done - 1);
  close(pipe_);
}

LeftoverReaper::LeftoverReaper(LeftoverReaper&& other) noexcept
    : pipe_(std::exchange(other.pipe_, -1)) {}

LeftoverReaper& LeftoverReaper::operator=(LeftoverReaper&& other) noexcept {
  if (this != &other) {
    LeftoverReaper dismissed(std::move(*this));
    pipe_ = std::exchange(other.pipe_, -1);
  }
  return *this;
}

}  // namespace koru::e2e
