#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "common/in_pieces.h"

namespace koru {

RegularFileStatus openRegularFile(const std::string& path, int& descriptor) {
  descriptor = -1;
  // O_NONBLOCK keeps a FIFO without a writer from holding the open; it is refused below anyway.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0)
    return errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG || errno == ELOOP
               ? RegularFileStatus::NotFound
               : RegularFileStatus::Failed;
  struct stat info {};
  // Asking the descriptor rather than the path checks the very file that was opened, even if the
  // path has come to name another one since.
  if (fstat(fd, &info) != 0) {
    ::close(fd);
    return RegularFileStatus::Failed;
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    return RegularFileStatus::NotRegular;
  }
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    ::close(fd);
    return RegularFileStatus::Failed;
  }
  descriptor = fd;
  return RegularFileStatus::Opened;
}

RegularFileStatus readRegularFile(const std::string& path, std::size_t maxBytes,
                                  std::string& contents) {
  contents.clear();
  int fd = -1;
  const RegularFileStatus status = openRegularFile(path, fd);
  if (status != RegularFileStatus::Opened) return status;
  return readOpenedFile(fd, maxBytes, contents);
}

namespace {

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23  // Linux 5.14
#endif

// Room for a large file's bytes, its pages made by several processors at once: the kernel clears
// each new page, which for tens of megabytes takes longer than reading the file. Where it cannot,
// the pages come as they are first written.
void prepareRoom(std::string& contents, std::size_t size) {
  const std::size_t pieces = pieceCount(size, std::size_t{4} << 20);
  if (pieces < 2) return;
  contents.reserve(size);
  const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const auto start = reinterpret_cast<std::uintptr_t>(contents.data());
  const auto pageOf = [page](std::uintptr_t place) { return place & ~(page - 1); };
  runInPieces(pieces, [&](std::size_t k) {
    const std::uintptr_t first = pageOf(start + k * size / pieces + page - 1);
    const std::uintptr_t end = pageOf(start + (k + 1) * size / pieces);
    if (end > first)
      (void)::madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
  });
}

}  // namespace

RegularFileStatus readOpenedFile(int fd, std::size_t maxBytes, std::string& contents) {
  contents.clear();
  struct stat info {};
  if (fstat(fd, &info) != 0) {
    ::close(fd);
    return RegularFileStatus::Failed;
  }
  if (static_cast<std::size_t>(info.st_size) > maxBytes) {
    ::close(fd);
    return RegularFileStatus::TooLarge;
  }
  // The file may grow while it is read: one byte more than allowed tells that it did.
  prepareRoom(contents, static_cast<std::size_t>(info.st_size) + 1);
  contents.resize(static_cast<std::size_t>(info.st_size) + 1);
  std::size_t filled = 0;
  for (;;) {
    if (filled == contents.size()) {
      if (contents.size() > maxBytes) {
        ::close(fd);
        contents.clear();
        return RegularFileStatus::TooLarge;
      }
      contents.resize(contents.size() + 65536 > maxBytes + 1 ? maxBytes + 1
                                                             : contents.size() + 65536);
    }
    const ssize_t count = ::read(fd, contents.data() + filled, contents.size() - filled);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      ::close(fd);
      contents.clear();
      return RegularFileStatus::Failed;
    }
    if (count == 0) break;
    filled += static_cast<std::size_t>(count);
  }
  ::close(fd);
  contents.resize(filled);
  return RegularFileStatus::Opened;
}

}  // namespace koru
