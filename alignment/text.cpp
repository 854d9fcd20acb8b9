/*
 * Splits text into lines, words and UTF-8 characters for the readers and writers. Lines and words
 * are views into the caller's text, which must outlive them. LineCursor keeps the unread rest, the
 * next line feed and the last step, so that one line can be given back. Names are measured in
 * characters here, not bytes, so that a cut leaves no half character behind.
 */
#include "alignment/text.h"

#include <cstring>

#include "alignment/byte_scan.h"

namespace koru::alignment {

namespace {

// The letters that are no nucleotide code: E, F, I, J, L, O, P, Q, X and Z, in either case.
Mask isOtherLetter(ByteBlock b) {
  const ByteBlock upper = b & 0xDF;  // a to z become A to Z, and no other byte a letter
  return ((upper >= 'E') & (upper <= 'F')) | ((upper >= 'I') & (upper <= 'J')) | (upper == 'L') |
         ((upper >= 'O') & (upper <= 'Q')) | (upper == 'X') | (upper == 'Z');
}

// The bytes of the character at text[i]: a lead byte with the continuation bytes it calls for.
std::size_t characterLength(std::string_view text, std::size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  // A stray continuation byte (0x80 to 0xBF) or a byte from 0xF8 up stands alone.
  const std::size_t wanted = lead >= 0xF8   ? 1
                             : lead >= 0xF0 ? 4
                             : lead >= 0xE0 ? 3
                             : lead >= 0xC0 ? 2
                                            : 1;
  std::size_t length = 1;
  while (length < wanted && i + length < text.size() &&
         (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80)
    ++length;
  // An incomplete character counts byte by byte: E2 82 at the end of the text wants three bytes,
  // finds two, and so makes two characters of one byte each.
  return length == wanted ? length : 1;
}

}  // namespace

bool onlyNucleotideLetters(std::string_view residues) {
  return !anyByte(residues, isOtherLetter);
}

std::string_view firstCharacters(std::string_view text, std::size_t characters) {
  std::size_t i = 0;
  for (std::size_t n = 0; n < characters && i < text.size(); ++n) i += characterLength(text, i);
  return text.substr(0, i);
}

std::size_t characterCount(std::string_view text) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < text.size(); i += characterLength(text, i)) ++n;
  return n;
}

bool LineCursor::next(std::string_view& line) {
  if (rest_.empty()) return false;
  const char* const begin = rest_.data();
  const char* const end = begin + rest_.size();
  // A line feed still ahead is used again; one already passed is searched anew. After putBack() it
  // is still right, as it was found for that same line or an earlier one.
  if (lineFeed_ == nullptr || lineFeed_ < begin) {
    const void* found = std::memchr(begin, '\n', rest_.size());
    lineFeed_ = found != nullptr ? static_cast<const char*>(found) : end;
  }
  const auto* carriageReturn = static_cast<const char*>(
      std::memchr(begin, '\r', static_cast<std::size_t>(lineFeed_ - begin)));
  std::size_t taken = 0;
  if (carriageReturn != nullptr) {
    line = std::string_view(begin, static_cast<std::size_t>(carriageReturn - begin));
    // Takes "\r\n" as one end: in "a\r\nb" 3 bytes go, in "a\rb" only 2.
    taken = line.size() + (lineFeed_ != end && carriageReturn + 1 == lineFeed_ ? 2 : 1);
  } else {
    line = std::string_view(begin, static_cast<std::size_t>(lineFeed_ - begin));
    // A last line without a line end is not empty, so `taken` is above 0 for each line given. That
    // lets putBack() read 0 as nothing to step back over.
    taken = lineFeed_ == end ? line.size() : line.size() + 1;
  }
  last_ = rest_;
  lastTaken_ = taken;
  rest_.remove_prefix(taken);
  ++number_;
  return true;
}

bool LineCursor::nextContent(std::string_view& line) {
  while (next(line))
    if (!isBlankLine(line)) return true;
  return false;
}

void LineCursor::putBack() {
  if (lastTaken_ == 0) return;
  rest_ = last_;
  // Only one step is remembered; a second call in a row does nothing.
  lastTaken_ = 0;
  --number_;
}

std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> found;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && isBlank(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !isBlank(line[i])) ++i;
    if (i > start) found.push_back(line.substr(start, i - start));
  }
  return found;
}

long wholeNumber(std::string_view text) {
  text = trimmed(text);
  // Nine digits stay below 2^31, so the sum fits even a 32-bit long. Signs are refused with other
  // characters: "007" gives 7, "+7" gives -1.
  if (text.empty() || text.size() > 9) return -1;
  long value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::string atLine(const LineCursor& lines) {
  return "line " + std::to_string(lines.lineNumber()) + ": ";
}

}  // namespace koru::alignment
