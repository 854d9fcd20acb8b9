#pragma once
// Where save-file bytes come from and go to: a file, or memory in tests and the fuzz target.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

namespace koru {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Reads exactly `bytes.size()` bytes; false when the source ends first or fails.
  virtual bool read(std::span<uint8_t> bytes) = 0;
};

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Writes all the bytes; false when that fails.
  virtual bool write(std::span<const uint8_t> bytes) = 0;
};

class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  bool read(std::span<uint8_t> into) override;

 private:
  std::span<const uint8_t> bytes_;
  std::size_t position_ = 0;
};

class MemorySink : public ByteSink {
 public:
  bool write(std::span<const uint8_t> bytes) override {
    this->bytes.insert(this->bytes.end(), bytes.begin(), bytes.end());
    return true;
  }
  std::vector<uint8_t> bytes;
};

// A file opened for reading bytes, closed by the destructor unless close() was called.
class FileSource : public ByteSource {
 public:
  FileSource() = default;
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;
  ~FileSource() override;

  // Opens `path` for reading; false when it cannot be opened or is no regular file (a
  // directory, a pipe or a device).
  bool open(const std::string& path);
  bool isOpen() const { return file_ != nullptr; }
  bool read(std::span<uint8_t> bytes) override;
  // False when closing reports an error.
  bool close();

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace koru
