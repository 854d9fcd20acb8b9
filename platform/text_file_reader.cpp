/*
 * Reads a file through one 64 KiB buffer. nextByte() takes from it and calls refill() only when it
 * is used up; readLine() is built on nextByte(), so both share one position.
 */
#include "platform/text_file_reader.h"

#include <unistd.h>

#include <cerrno>

#include "platform/regular_file.h"

namespace koru {

bool TextFileReader::open(const std::string& path) {
  close();
  int descriptor = -1;
  if (openRegularFile(path, descriptor) != RegularFileStatus::Opened) return false;
  descriptor_ = descriptor;
  failed_ = false;
  next_ = filled_ = 0;
  return true;
}

void TextFileReader::close() {
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = -1;
}

int TextFileReader::refill() {
  if (descriptor_ < 0) return End;
  // A read error lasts until the next open(); no further read is tried.
  if (failed_) return Failed;
  ssize_t count;
  do {
    count = ::read(descriptor_, buffer_.data(), buffer_.size());
  } while (count < 0 && errno == EINTR);
  if (count < 0) {
    failed_ = true;
    return Failed;
  }
  next_ = 0;
  filled_ = static_cast<std::size_t>(count);
  if (count == 0) return End;
  return buffer_[next_++];
}

TextFileReader::LineStatus TextFileReader::readLine(std::string& line, std::size_t keep) {
  line.clear();
  bool readAny = false;
  std::size_t lineLength = 0;
  for (;;) {
    const int byte = nextByte();
    if (byte == Failed) return LineStatus::Failed;
    if (byte == End) {
      // A last line without a line end still counts as a line.
      if (!readAny) return LineStatus::End;
      break;
    }
    readAny = true;
    if (byte == '\n') break;
    if (line.size() < keep) line.push_back(static_cast<char>(byte));
    ++lineLength;
  }
  // The CR of a CR LF line end, when it was kept.
  if (lineLength <= keep && !line.empty() && line.back() == '\r') line.pop_back();
  return LineStatus::Line;
}

}  // namespace koru
