#pragma once
// Writing a text file so that a failure never costs the user the file that was there before.

#include <string>
#include <string_view>

#include "savefile/replacement_file.h"

namespace koru {

class TextFileWriter {
 public:
  enum class Mode {
    Replace,  // the file gets the new text only, put in place once it is whole
    Append,   // the new text goes after the old; a failure cuts the file back to its old size
  };

  TextFileWriter() = default;
  TextFileWriter(const TextFileWriter&) = delete;
  TextFileWriter& operator=(const TextFileWriter&) = delete;
  // A writer that was not committed leaves the file as it found it.
  ~TextFileWriter() { abandon(); }

  // False when the file cannot be written.
  bool open(const std::string& path, Mode mode);
  bool write(std::string_view bytes);
  // Flushes the text to the disk and puts it in place; false when any step of the write failed.
  bool commit();

 private:
  void abandon();

  ReplacementFile replacement_;  // a regular file (or a new one) that is replaced
  bool replacing_ = false;
  int descriptor_ = -1;       // an append, or a device or pipe written in place
  bool regularFile_ = false;  // only a regular file is synced or cut back
  bool failed_ = false;
  long long oldSize_ = 0;  // the size an append cuts back to
};

}  // namespace koru
