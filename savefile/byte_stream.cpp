#include "savefile/byte_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace koru {

bool MemorySource::read(std::span<uint8_t> into) {
  if (bytes_.size() - position_ < into.size()) {
    position_ = bytes_.size();
    return false;
  }
  std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(position_), into.size(), into.begin());
  position_ += into.size();
  return true;
}

FileSource::~FileSource() {
  if (file_) std::fclose(file_);
}

bool FileSource::open(const std::string& path) {
  if (file_) close();
  // Without O_NONBLOCK a pipe that nobody writes to would keep the open waiting.
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return false;
  struct stat info;
  if (fstat(descriptor, &info) != 0 || S_ISDIR(info.st_mode) ||
      fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK) != 0) {
    ::close(descriptor);
    return false;
  }
  file_ = fdopen(descriptor, "rb");
  if (!file_) ::close(descriptor);
  return file_ != nullptr;
}

bool FileSource::read(std::span<uint8_t> bytes) {
  if (!file_) return false;
  return std::fread(bytes.data(), 1, bytes.size(), file_) == bytes.size();
}

bool FileSource::close() {
  if (!file_) return true;
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  return closed;
}

}  // namespace koru
