#pragma once
// Reads a database index line by line, knowing where each line starts in the file.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "database/unique_fd.h"

namespace koru {

class IndexReader {
 public:
  explicit IndexReader(const std::string& path);

  bool isOpen() const { return file_.valid(); }
  // The next line without its line end (LF, or CR LF); it stays valid until the next call.
  // False at the end of the file or when reading failed (failed() tells which).
  bool next(std::string_view& line);
  bool failed() const { return failed_; }
  // Byte offset of the start of the line last read.
  uint64_t lineStart() const { return lineStart_; }

 private:
  // Reads more of the file behind what is left in the buffer; false at its end or on failure.
  bool fill();

  UniqueFd file_;
  std::vector<char> buffer_;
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
