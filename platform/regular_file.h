#pragma once
// Opening a file that a command reads: never waits on a FIFO without a writer, never reads a
// device, and never takes in more than the reader's format can hold.

#include <cstddef>
#include <string>

namespace koru {

enum class RegularFileStatus {
  Opened,
  NotFound,    // no such file, or it cannot be looked up
  NotRegular,  // a directory, FIFO, device or socket
  TooLarge,    // larger than the reader takes
  Failed,      // the open or a read failed
};

// Opens `path` for reading when it names a regular file; the descriptor (close-on-exec, blocking
// reads) goes to `descriptor`, -1 on any other status. The open itself never blocks.
RegularFileStatus openRegularFile(const std::string& path, int& descriptor);

// Reads the whole of a file opened by openRegularFile, of at most `maxBytes` bytes, into
// `contents`, and closes the descriptor. Opened, TooLarge or Failed.
RegularFileStatus readOpenedFile(int descriptor, std::size_t maxBytes, std::string& contents);

// Reads the whole of a regular file of at most `maxBytes` bytes into `contents`.
RegularFileStatus readRegularFile(const std::string& path, std::size_t maxBytes,
                                  std::string& contents);

}  // namespace koru
