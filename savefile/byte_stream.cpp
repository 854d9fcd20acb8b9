/*
 * Supplies exact numbers of bytes from memory or a regular file, and treats a short read as a
 * failure.
 */
#include "savefile/byte_stream.h"

#include <unistd.h>

#include <algorithm>

#include "platform/regular_file.h"

namespace koru {

bool MemorySource::read(std::span<uint8_t> into) {
  // position_ never passes the size, so the subtraction cannot wrap, as a sum might.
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
  int descriptor = -1;
  if (openRegularFile(path, descriptor) != RegularFileStatus::Opened) return false;
  file_ = fdopen(descriptor, "rb");
  // fdopen owns the descriptor only on success.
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
  // The stream is gone even when fclose reports an error, so the destructor must not see it.
  file_ = nullptr;
  return closed;
}

}  // namespace koru
