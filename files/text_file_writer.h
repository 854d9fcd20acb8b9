#pragma once
// Writing a text file so that a failure never costs the user the file that was there before.

#include <string>
#include <string_view>

namespace koru {

class TextFileWriter {
 public:
  enum class Mode {
    Replace,  // the file gets the new text only: written beside it, then renamed into place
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

  int descriptor_ = -1;
  Mode mode_ = Mode::Replace;
  bool failed_ = false;
  bool regularFile_ = false;  // only a regular file is synced, cut back or renamed
  std::string target_;     // the file the text is meant for
  std::string temporary_;  // Replace: the file beside it that is written first; empty when in place
  long long oldSize_ = 0;  // Append: the size to cut back to
};

}  // namespace koru
