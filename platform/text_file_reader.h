#pragma once
// A file opened for reading, byte by byte or line by line, with every read checked.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace koru {

class TextFileReader {
 public:
  static constexpr int End = -1;     // nextByte at the end of the file
  static constexpr int Failed = -2;  // nextByte after a read error

  enum class LineStatus { Line, End, Failed };

  TextFileReader() = default;
  TextFileReader(const TextFileReader&) = delete;
  TextFileReader& operator=(const TextFileReader&) = delete;
  ~TextFileReader() { close(); }

  // False when the file cannot be opened or is no regular file: a directory, a pipe or a device
  // holds no text to read (and a pipe could keep the reader waiting).
  bool open(const std::string& path);
  void close();

  // The next byte (0 to 255), or End, or Failed.
  int nextByte() {
    if (next_ < filled_) return buffer_[next_++];
    return refill();
  }

  // The next line without its line end (LF, or CR LF); only its first `keep` bytes are kept in
  // `line`, the rest of the line is read and dropped.
  LineStatus readLine(std::string& line, std::size_t keep);

 private:
  int refill();

  int descriptor_ = -1;
  bool failed_ = false;
  std::size_t next_ = 0;
  std::size_t filled_ = 0;
  std::array<uint8_t, 65536> buffer_;
};

}  // namespace koru
