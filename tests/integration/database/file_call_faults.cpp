/*
 * Each wrapper records its call in a list, then either returns -1 with errno set to EIO or makes
 * the real call, after which a kill may strike. A test arms the count, runs the code, disarms, and
 * then reads the list, which stays until the next arming. The state is thread_local, so these
 * steps belong on one thread; a child made by fork starts with a copy of the forking thread's
 * state.
 */
#include "tests/integration/database/file_call_faults.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdarg>

namespace koru::test {

namespace {

thread_local bool armed = false;
thread_local Fault fault = Fault::None;
thread_local int faultAt = 0;
thread_local std::vector<FileCall> calls;

// Asks the kernel for the name behind a descriptor. readlink writes no terminating zero, so the
// string is built from the returned size; a descriptor that is not open gives an empty path.
// readlink is not wrapped, so the lookup adds nothing to the count.
std::string pathOf(int fd) {
  char target[PATH_MAX];
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t size = ::readlink(link.c_str(), target, sizeof target);
  return size > 0 ? std::string(target, static_cast<std::size_t>(size)) : std::string();
}

// Counts one call; true when it is to fail.
bool failsNow(const char* function, std::string path) {
  if (!armed) return false;
  calls.push_back({function, std::move(path)});
  // The new call is already in the list, so numbers start at 1: with faultAt 3, Fail breaks the
  // third call alone, FailFromThereOn the third, the fourth and so on.
  const int number = static_cast<int>(calls.size());
  return (fault == Fault::Fail && number == faultAt) ||
         (fault == Fault::FailFromThereOn && number >= faultAt);
}

// Kills the process when the call just made was the one to be killed after.
template <typename Result>
Result afterCall(Result result) {
  // The real call has returned by now, but its caller never sees the result. SIGKILL cannot be
  // caught, so no destructor or other cleanup runs.
  if (armed && fault == Fault::Kill && static_cast<int>(calls.size()) == faultAt) ::raise(SIGKILL);
  return result;
}

template <typename Result>
Result failed() {
  errno = EIO;
  return static_cast<Result>(-1);
}

}  // namespace

void armFileCalls(Fault newFault, int at) {
  calls.clear();
  fault = newFault;
  faultAt = at;
  armed = true;
}

// A call made to fail is counted too, so a result below `at` means that the fault was never
// reached; the test loops end on that.
int disarmFileCalls() {
  armed = false;
  return static_cast<int>(calls.size());
}

// Refers to the live list of the calling thread: the next armFileCalls empties it, so copy what
// must outlast that.
const std::vector<FileCall>& countedFileCalls() {
  return calls;
}

}  // namespace koru::test

using koru::test::afterCall;
using koru::test::failed;
using koru::test::failsNow;
using koru::test::pathOf;

extern "C" {

int __real_open(const char* path, int flags, ...);
int __real_close(int fd);
ssize_t __real_read(int fd, void* buffer, size_t size);
ssize_t __real_write(int fd, const void* buffer, size_t size);
ssize_t __real_pread(int fd, void* buffer, size_t size, off_t offset);
ssize_t __real_pwrite(int fd, const void* buffer, size_t size, off_t offset);
int __real_fsync(int fd);
int __real_rename(const char* from, const char* to);
int __real_unlink(const char* path);
int __real_fstat(int fd, struct stat* info);
int __real_stat(const char* path, struct stat* info);
int __real_fchmod(int fd, mode_t mode);
int __real_fallocate(int fd, int mode, off_t offset, off_t size);
int __real_ftruncate(int fd, off_t size);
int __real_truncate(const char* path, off_t size);
off_t __real_lseek(int fd, off_t offset, int whence);

int __wrap_open(const char* path, int flags, ...) {
  // Stays 0 for a plain open, which passes no third argument to read.
  mode_t mode = 0;
  if (flags & (O_CREAT | O_TMPFILE)) {
    va_list arguments;
    va_start(arguments, flags);
    mode = static_cast<mode_t>(va_arg(arguments, int));
    va_end(arguments);
  }
  if (failsNow("open", path)) return failed<int>();
  return afterCall(__real_open(path, flags, mode));
}
int __wrap_close(int fd) {
  if (failsNow("close", pathOf(fd))) {
    // Closed for real so that the descriptor does not leak; failed() comes after, or this close
    // could overwrite its EIO.
    __real_close(fd);
    return failed<int>();
  }
  return afterCall(__real_close(fd));
}
ssize_t __wrap_read(int fd, void* buffer, size_t size) {
  if (failsNow("read", pathOf(fd))) return failed<ssize_t>();
  return afterCall(__real_read(fd, buffer, size));
}
ssize_t __wrap_write(int fd, const void* buffer, size_t size) {
  if (failsNow("write", pathOf(fd))) return failed<ssize_t>();
  return afterCall(__real_write(fd, buffer, size));
}
ssize_t __wrap_pread(int fd, void* buffer, size_t size, off_t offset) {
  if (failsNow("pread", pathOf(fd))) return failed<ssize_t>();
  return afterCall(__real_pread(fd, buffer, size, offset));
}
ssize_t __wrap_pwrite(int fd, const void* buffer, size_t size, off_t offset) {
  if (failsNow("pwrite", pathOf(fd))) return failed<ssize_t>();
  return afterCall(__real_pwrite(fd, buffer, size, offset));
}
int __wrap_fsync(int fd) {
  if (failsNow("fsync", pathOf(fd))) return failed<int>();
  return afterCall(__real_fsync(fd));
}
int __wrap_rename(const char* from, const char* to) {
  // Both names go into one path, so a search for a part of either finds the call.
  if (failsNow("rename", std::string(from) + " " + to)) return failed<int>();
  return afterCall(__real_rename(from, to));
}
int __wrap_unlink(const char* path) {
  if (failsNow("unlink", path)) return failed<int>();
  return afterCall(__real_unlink(path));
}
int __wrap_fstat(int fd, struct stat* info) {
  if (failsNow("fstat", pathOf(fd))) return failed<int>();
  return afterCall(__real_fstat(fd, info));
}
int __wrap_stat(const char* path, struct stat* info) {
  if (failsNow("stat", path)) return failed<int>();
  return afterCall(__real_stat(path, info));
}
int __wrap_fchmod(int fd, mode_t mode) {
  if (failsNow("fchmod", pathOf(fd))) return failed<int>();
  return afterCall(__real_fchmod(fd, mode));
}
int __wrap_fallocate(int fd, int mode, off_t offset, off_t size) {
  if (failsNow("fallocate", pathOf(fd))) return failed<int>();
  return afterCall(__real_fallocate(fd, mode, offset, size));
}
int __wrap_ftruncate(int fd, off_t size) {
  if (failsNow("ftruncate", pathOf(fd))) return failed<int>();
  return afterCall(__real_ftruncate(fd, size));
}
int __wrap_truncate(const char* path, off_t size) {
  if (failsNow("truncate", path)) return failed<int>();
  return afterCall(__real_truncate(path, size));
}
off_t __wrap_lseek(int fd, off_t offset, int whence) {
  if (failsNow("lseek", pathOf(fd))) return failed<off_t>();
  return afterCall(__real_lseek(fd, offset, whence));
}

}  // extern "C"
