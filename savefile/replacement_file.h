#pragma once
// A file that replaces its target only once it is whole: the bytes go to a new file beside the
// target, which is flushed to the disk and then renamed over it. Until then an existing target
// stays as it was, and a file that is given up leaves nothing behind.
//
// A target that is a device or a pipe (/dev/null, a FIFO) holds nothing to lose and must not be
// renamed over: it is written in place. So is one of the process's own descriptors, named through
// /proc/self/fd (as /dev/stdout and /dev/fd/N name them): it is written as the shell opened it, so
// that `>> log` appends to log, which is never renamed over.

#include <string>

#include "savefile/byte_stream.h"

namespace koru {

class ReplacementFile : public ByteSink {
 public:
  ReplacementFile() = default;
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;
  ~ReplacementFile() override { discard(); }

  // Creates the new file in the target's directory (for a symbolic link, in that of the file it
  // names), or opens a device or pipe, or takes a copy of a descriptor. False when that cannot be
  // done, when the target is a directory or a file that may not be written, or when a pipe has no
  // reader.
  bool open(const std::string& target);
  // False at the first failed write, and for every write after it.
  bool write(std::span<const uint8_t> bytes) override;
  // Flushes the new file to the disk, closes it and renames it over the target. False when a
  // write failed before or any of these steps fails; the new file is removed then.
  bool commit();
  // Removes the new file, when it has not been committed.
  void discard();
  // Why the last open, write or commit failed (an errno value); 0 when no reason is known.
  int error() const { return error_; }

  // The path of the new file while it is open; empty for a device or pipe (for tests).
  const std::string& temporaryPath() const { return temporary_; }

 private:
  int descriptor_ = -1;
  bool failed_ = false;
  bool inPlace_ = false;  // a device, pipe or descriptor
  int error_ = 0;
  std::string target_;
  std::string temporary_;
};

}  // namespace koru
