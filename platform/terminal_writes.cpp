/*
 * Gives a terminal a writer of its own and sends bytes through it by turns of write() and poll(),
 * until all are gone or the time is up.
 */
#include "platform/terminal_writes.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <ctime>

namespace koru {

namespace {

long millisecondsNow() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000L + now.tv_nsec / 1000000L;
}

}  // namespace

int openNonBlockingWriter(int fd) {
  constexpr int Flags = O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
  char path[32];
  // Opening the link makes a new open file description, so O_NONBLOCK does not reach the one
  // behind `fd`.
  std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
  const int writer = ::open(path, Flags);
  if (writer >= 0) return writer;
  char name[PATH_MAX];
  if (ttyname_r(fd, name, sizeof name) != 0) return -1;
  return ::open(name, Flags);
}

bool writeWithin(int fd, const char* data, std::size_t size, int milliseconds) {
  const long deadline = millisecondsNow() + milliseconds;
  while (size > 0) {
    const ssize_t n = write(fd, data, size);
    if (n > 0) {
      data += n;
      size -= static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n == 0 || errno != EAGAIN) return false;
    // The limit covers the whole call: with 100 ms given and 60 spent, the next poll() waits at
    // most 40.
    const long left = milliseconds < 0 ? -1 : deadline - millisecondsNow();
    if (milliseconds >= 0 && left <= 0) return false;
    pollfd room{fd, POLLOUT, 0};
    if (poll(&room, 1, static_cast<int>(left)) < 0 && errno != EINTR) return false;
  }
  return true;
}

}  // namespace koru
