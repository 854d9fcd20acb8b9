#include "savefile/byte_stream.h"

#include <sys/stat.h>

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
  file_ = std::fopen(path.c_str(), "rb");
  if (!file_) return false;
  struct stat info;
  if (fstat(fileno(file_), &info) != 0 || S_ISDIR(info.st_mode)) {
    std::fclose(file_);
    file_ = nullptr;
    return false;
  }
  return true;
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
