#pragma once
// A print-out or driver file: a regular file (or a new one) is replaced only once the new one is
// whole, so that a failure leaves the old file as it was; a device or a pipe is written directly.

#include <string>
#include <string_view>

#include "savefile/replacement_file.h"

namespace koru {

class PrinterFile {
 public:
  PrinterFile() = default;
  PrinterFile(const PrinterFile&) = delete;
  PrinterFile& operator=(const PrinterFile&) = delete;
  ~PrinterFile();  // a file that was not committed is left as it was

  // False when the file cannot be created (no such directory, no permission, a directory).
  bool open(const std::string& path);
  bool write(std::string_view bytes);
  // Puts the new file in place of the old one.
  bool commit();

 private:
  ReplacementFile replacement_;
  int device_ = -1;  // a device or pipe, written in place
};

}  // namespace koru
