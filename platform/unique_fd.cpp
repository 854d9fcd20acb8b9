/*
 * Owns a descriptor and moves whole blocks at given offsets, repeating short or interrupted calls
 * until all bytes are through.
 */
#include "platform/unique_fd.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/regular_file.h"

namespace koru {

bool UniqueFd::close() {
  if (fd_ < 0) return true;
  const int result = ::close(fd_);
  // Cleared even when closing failed: Linux has freed the number by then, and a second close could
  // hit another file that got it.
  fd_ = -1;
  return result == 0;
}

UniqueFd openRegularForReading(const std::string& path) {
  int fd = -1;
  openRegularFile(path, fd);
  return UniqueFd(fd);
}

bool writeAll(int fd, const void* bytes, std::size_t size, off_t offset) {
  const char* next = static_cast<const char*>(bytes);
  while (size > 0) {
    const ssize_t written = ::pwrite(fd, next, size, offset);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    next += written;
    size -= static_cast<std::size_t>(written);
    offset += written;
  }
  return true;
}

bool writeNewFile(const std::string& path, const void* bytes, std::size_t size) {
  UniqueFd file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
  if (!file.valid()) return false;
  const bool written = writeAll(file.get(), bytes, size, 0) && ::fsync(file.get()) == 0;
  // close() stands first so that it runs after a failed write too, and its error also removes the
  // file.
  if (file.close() && written) return true;
  ::unlink(path.c_str());
  return false;
}

bool readAll(int fd, void* bytes, std::size_t size, off_t offset) {
  char* next = static_cast<char*>(bytes);
  while (size > 0) {
    const ssize_t got = ::pread(fd, next, size, offset);
    if (got < 0 && errno == EINTR) continue;
    // 0 means the file ended early; the bytes read before that are already in the buffer.
    if (got <= 0) return false;
    next += got;
    size -= static_cast<std::size_t>(got);
    offset += got;
  }
  return true;
}

}  // namespace koru
