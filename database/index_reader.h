#pragma once
// Reads a database index line by line, knowing where each line starts in the file.

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/unique_fd.h"

namespace koru {

// The first LF in [from, to), or nullptr. Index lines are short: looking at eight bytes at a time
// costs less here than a call to memchr for every line.
inline const char* findLineEnd(const char* from, const char* to) {
  if constexpr (std::endian::native == std::endian::little) {
    constexpr uint64_t ones = 0x0101010101010101u;
    constexpr uint64_t highBits = 0x8080808080808080u;
    for (; to - from >= 8; from += 8) {
      uint64_t word;
      std::memcpy(&word, from, sizeof word);
      const uint64_t x = word ^ (ones * '\n');  // a zero byte where a LF is
      // The lowest bit set marks the first zero byte; bits above it may be false.
      if (const uint64_t zeros = (x - ones) & ~x & highBits)
        return from + std::countr_zero(zeros) / 8;
    }
    for (; from < to; ++from)
      if (*from == '\n') return from;
    return nullptr;
  } else {
    return static_cast<const char*>(std::memchr(from, '\n', static_cast<std::size_t>(to - from)));
  }
}

class IndexReader {
 public:
  // Opens `path` when it is a regular file (a FIFO or device never opens); a line of more than
  // a mebibyte makes the reading fail.
  explicit IndexReader(const std::string& path);

  bool isOpen() const { return file_.valid(); }
  // The next line without its line end (LF, or CR LF); it stays valid until the next call.
  // False at the end of the file or when reading failed (failed() tells which).
  bool next(std::string_view& line) {
    // Inline: a pack reads every line of the index through here.
    for (;;) {
      const char* start = buffer_.data() + begin_;
      if (const char* lineEnd = findLineEnd(start, buffer_.data() + end_)) {
        const auto length = static_cast<std::size_t>(lineEnd - start);
        return take(line, length, length + 1);
      }
      if (atEnd_ || !readOn()) return lastLine(line);
    }
  }
  bool failed() const { return failed_; }
  // Byte offset of the start of the line last read.
  uint64_t lineStart() const { return lineStart_; }
  // The line last read as it stands in the file, with its line end when it has one; valid as
  // long as the line is.
  std::string_view lineAsStored() const { return stored_; }
  // Hands the open index over; the reader reads nothing more.
  UniqueFd takeFile() { return std::move(file_); }

 private:
  // Reads more of the file behind what is left in the buffer; false at its end or on failure.
  bool fill();
  // fill(), noting the end of the file when it is reached.
  bool readOn();
  // What is left after the last line end: the last line, when the file does not end with one.
  bool lastLine(std::string_view& line);
  // The next `length` bytes as a line without its CR, and `taken` bytes consumed.
  bool take(std::string_view& line, std::size_t length, std::size_t taken) {
    line = std::string_view(buffer_.data() + begin_, length);
    stored_ = std::string_view(buffer_.data() + begin_, taken);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    begin_ += taken;
    lineStart_ = nextStart_;
    nextStart_ += taken;
    return true;
  }

  UniqueFd file_;
  std::vector<char> buffer_;
  std::string_view stored_;
  std::size_t begin_ = 0;  // the unread bytes are buffer_[begin_, end_)
  std::size_t end_ = 0;
  uint64_t lineStart_ = 0;
  uint64_t nextStart_ = 0;
  bool atEnd_ = false;
  bool failed_ = false;
};

// Reads on to the first entry line of `name` (see isEntryOf) and leaves it in `line`; false when
// the index has none or reading failed.
bool findEntry(IndexReader& index, std::string_view name, std::string_view& line);

}  // namespace koru
