#pragma once
// Reads a database index line by line, knowing where each line starts in the file.

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

namespace koru {

class IndexReader {
 public:
  explicit IndexReader(const std::string& path);

  bool isOpen() const { return file_.is_open(); }
  // The next line without its line end (LF, or CR LF); false at the end of the file or when
  // reading failed (failed() tells which).
  bool next(std::string& line);
  bool failed() const { return failed_; }
  // Byte offset of the start of the line last read.
  uint64_t lineStart() const { return lineStart_; }

 private:
  char buffer_[1 << 16];
  std::ifstream file_;
  uint64_t lineStart_ = 0;
  uint64_t nextStart_ = 0;
  bool failed_ = false;
};

// Reads on to the first entry line of `name` (see isEntryOf) and leaves it in `line`; false when
// the index has none or reading failed.
bool findEntry(IndexReader& index, std::string_view name, std::string& line);

}  // namespace koru
