#pragma once
// A POSIX file descriptor that is closed when it goes out of scope, and complete positioned reads
// and writes.

#include <sys/types.h>

#include <cstddef>
#include <string>

namespace koru {

class UniqueFd {
 public:
  explicit UniqueFd(int fd = -1) : fd_(fd) {}
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
      close();
      fd_ = other.release();
    }
    return *this;
  }
  ~UniqueFd() { close(); }

  bool valid() const { return fd_ >= 0; }
  int get() const { return fd_; }
  // Closes the descriptor; false when closing reported an error (a write that did not land).
  bool close();
  // Gives the descriptor up without closing it.
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

// `path` opened for reading when it is a regular file (see platform/regular_file.h); no
// descriptor for anything else.
UniqueFd openRegularForReading(const std::string& path);

// Writes all `size` bytes at `offset`; false when any write fails.
bool writeAll(int fd, const void* bytes, std::size_t size, off_t offset);
// Creates `path`, never one that is there nor through a link, and puts all `size` bytes on the
// disk; removes it again when that fails. After a failed open errno is the open's.
bool writeNewFile(const std::string& path, const void* bytes, std::size_t size);
// Reads all `size` bytes at `offset`; false at the end of the file or when a read fails.
bool readAll(int fd, void* bytes, std::size_t size, off_t offset);

}  // namespace koru
