#include "files/text_file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <span>
#include <utility>

namespace koru {

namespace {

// Opens for writing without waiting: a pipe that nobody reads fails at once instead of holding
// the open until a reader comes. The writes that follow block as usual.
int openForWriting(const std::string& path, int flags) {
  const int descriptor = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | flags);
  if (descriptor >= 0) fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
  return descriptor;
}

}  // namespace

bool TextFileWriter::open(const std::string& path, Mode mode) {
  abandon();
  failed_ = false;
  replacing_ = false;
  if (mode == Mode::Append) {
    descriptor_ = openForWriting(path, O_APPEND);
  } else {
    // A device or a pipe holds nothing to lose and must not be renamed over: it is written in
    // place.
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) {
      replacing_ = replacement_.open(path);
      return replacing_;
    }
    descriptor_ = openForWriting(path, O_TRUNC);
  }
  if (descriptor_ < 0) return false;
  struct stat opened {};
  if (fstat(descriptor_, &opened) != 0) {
    abandon();
    return false;
  }
  regularFile_ = S_ISREG(opened.st_mode);
  oldSize_ = static_cast<long long>(opened.st_size);
  return true;
}

bool TextFileWriter::write(std::string_view text) {
  std::span bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  if (replacing_) return replacement_.write(bytes);
  if (descriptor_ < 0) failed_ = true;
  while (!failed_ && !bytes.empty()) {
    const ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      failed_ = true;
      break;
    }
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return !failed_;
}

bool TextFileWriter::commit() {
  if (replacing_) {
    replacing_ = false;
    return replacement_.commit();
  }
  if (descriptor_ < 0) failed_ = true;
  if (!failed_ && regularFile_ && fsync(descriptor_) != 0) failed_ = true;
  if (!failed_) {
    // A close can still report a failed write (a network file system does). A copy of the
    // descriptor is closed first, so that the file is still open to cut an append back then, and
    // a retry does not write its lines twice.
    const int closing = dup(descriptor_);
    failed_ = closing < 0 || ::close(closing) != 0;
  }
  if (failed_) {
    abandon();
    return false;
  }
  ::close(std::exchange(descriptor_, -1));
  return true;
}

void TextFileWriter::abandon() {
  replacement_.discard();
  replacing_ = false;
  if (descriptor_ < 0) return;
  if (regularFile_ && ftruncate(descriptor_, oldSize_) == 0) fsync(descriptor_);
  ::close(std::exchange(descriptor_, -1));
}

}  // namespace koru
