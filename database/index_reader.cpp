/*
 * Supplies the line reader with bytes, while next() in the header cuts lines out of the buffer.
 * When next() finds no LF it asks readOn() for more, which calls fill(); once that brings nothing,
 * lastLine() hands out the rest. A failure stays set, so later reads stop at once.
 */
#include "database/index_reader.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "database/index_line.h"

namespace koru {

namespace {

constexpr std::size_t BlockSize = 1 << 16;
// Index lines hold at most 255 characters; a "line" far longer is no index.
constexpr std::size_t MaxLineLength = 1 << 20;

}  // namespace

IndexReader::IndexReader(const std::string& path)
    : file_(openRegularForReading(path)), buffer_(BlockSize) {}

bool IndexReader::fill() {
  // Moving the unread bytes to the front overwrites lines handed out before, which is why they
  // last only until the next call.
  std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
  end_ -= begin_;
  begin_ = 0;
  if (end_ == buffer_.size()) {  // a line longer than the buffer
    // Four doublings take the buffer from 65536 to 1048576 bytes; if that fills without a LF,
    // reading fails.
    if (buffer_.size() >= MaxLineLength) {
      failed_ = true;
      return false;
    }
    buffer_.resize(buffer_.size() * 2);
  }
  for (;;) {
    const ssize_t got = ::read(file_.get(), buffer_.data() + end_, buffer_.size() - end_);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) failed_ = true;
    if (got <= 0) return false;
    end_ += static_cast<std::size_t>(got);
    return true;
  }
}

bool IndexReader::readOn() {
  if (!file_.valid() || failed_) return false;
  if (fill()) return true;
  if (!failed_) atEnd_ = true;
  return false;
}

bool IndexReader::lastLine(std::string_view& line) {
  if (!file_.valid() || failed_ || begin_ == end_) return false;
  return take(line, end_ - begin_, end_ - begin_);
}

bool findEntry(IndexReader& index, std::string_view name, std::string_view& line) {
  while (index.next(line))
    if (isEntryOf(line, name)) return true;
  return false;
}

}  // namespace koru
