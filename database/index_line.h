#pragma once
// The lines of a database index: exception lines, deleted entries and entry lines, their words,
// and the entry fields.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace koru {

enum class IndexLineKind { Exception, Deleted, Entry };

// By the first character: '1' to '9' an exception line, '0' a deleted entry, anything else
// (an empty line too) an entry line.
inline IndexLineKind classifyLine(std::string_view line) {
  if (line.empty()) return IndexLineKind::Entry;
  const uint8_t first = static_cast<uint8_t>(line[0]);
  if (first == '0') return IndexLineKind::Deleted;
  if (first >= '1' && first <= '9') return IndexLineKind::Exception;
  return IndexLineKind::Entry;
}

// The words of a line, split at runs of blanks; each cut to 64 characters, at most 64 of them.
std::vector<std::string_view> splitWords(std::string_view line);

// Same length and characters, letters a to z compared without regard to case.
bool sameName(std::string_view a, std::string_view b);

// True for an entry line that stores `name`: its first character matches the name's first one
// without regard to case, and its first word is the same name.
bool isEntryOf(std::string_view line, std::string_view name);

struct IndexEntry {
  std::string_view name;  // in the line it was read from: valid until the index reads on
  uint64_t offset = 0;    // of its data in the data file
  uint64_t length = 0;    // residues
  uint8_t state = 0;      // the first letter of the fourth word; 0 when the line has not four words
};

// The fields of an entry line; nothing when it has fewer than three words or its offset or
// length is not a decimal number.
inline std::optional<IndexEntry> parseEntry(std::string_view line);

// D and R: four bases to a byte.
inline bool isPackedState(uint8_t state) {
  return state == 'D' || state == 'R';
}
// The sequence type a fetched sequence gets: 'N', 'P' or 'A'.
uint8_t sequenceTypeForState(uint8_t state);
// Bytes the data of an entry takes in the data file.
inline uint64_t storedBytes(const IndexEntry& entry) {
  return isPackedState(entry.state) ? (entry.length + 3) / 4 : entry.length;
}

// An entry line as written: name, offset, length and, when `state` is not 0, the state.
std::string formatEntryLine(std::string_view name, uint64_t offset, uint64_t length, uint8_t state);

struct ResidueException {
  uint64_t position = 0;  // in the stored sequence, from 1
  uint8_t residue = 0;
};
// The position (up to the first blank) and the residue right after that blank; nothing when the
// position is not a number or no residue follows.
std::optional<ResidueException> parseException(std::string_view line);
std::string formatExceptionLine(const ResidueException& exception);

// The largest offset, residue count or position that an index line holds.
constexpr uint64_t LargestIndexNumber = std::numeric_limits<uint32_t>::max();

// A whole decimal number of digits only; nothing for anything else or a value beyond 2^32 - 1.
std::optional<uint64_t> parseCount(std::string_view word);

// Defined here rather than in index_line.cpp: a pack runs these for every line of the index, and
// inlined into its loop they take a fraction of the time.

namespace index_line_detail {
constexpr std::size_t MaxWordLength = 64;
// The next word from `at` on (cut to 64 characters), moving `at` past it; empty at the end.
inline std::string_view nextWord(std::string_view line, std::size_t& at) {
  const char* const data = line.data();
  const std::size_t size = line.size();
  std::size_t i = at;
  while (i < size && data[i] == ' ') ++i;
  const std::size_t start = i;
  while (i < size && data[i] != ' ') ++i;
  at = i;
  return {data + start, std::min(i - start, MaxWordLength)};
}

// Reads a whole decimal number from `at` on, as parseCount, moving `at` past its word (whose
// characters beyond the 64th do not count); nothing when the word is not one.
inline std::optional<uint64_t> nextCount(std::string_view line, std::size_t& at) {
  const char* const data = line.data();
  const std::size_t size = line.size();
  std::size_t i = at;
  while (i < size && data[i] == ' ') ++i;
  const std::size_t end = std::min(size, i + MaxWordLength);
  const std::size_t start = i;
  uint64_t value = 0;
  bool number = true;
  for (; i < end && data[i] != ' '; ++i) {
    const unsigned digit = static_cast<unsigned char>(data[i]) - unsigned{'0'};
    number = number && digit <= 9;
    value = value * 10 + digit;
    number = number && value <= LargestIndexNumber;
  }
  while (i < size && data[i] != ' ') ++i;
  at = i;
  if (!number || i == start) return std::nullopt;
  return value;
}

}  // namespace index_line_detail

// Where the offset, the second word, stands in an entry line: [first, last).
inline std::pair<std::size_t, std::size_t> offsetWordOf(std::string_view line) {
  std::size_t at = 0;
  index_line_detail::nextWord(line, at);
  while (at < line.size() && line[at] == ' ') ++at;
  const std::size_t first = at;
  while (at < line.size() && line[at] != ' ') ++at;
  return {first, at};
}

// The residue count of an entry line or a deleted entry, its third word; 0 when it has none or
// the word is not a number.
inline uint64_t residueCountOf(std::string_view line) {
  std::size_t at = 0;
  index_line_detail::nextWord(line, at);
  index_line_detail::nextWord(line, at);
  return index_line_detail::nextCount(line, at).value_or(0);
}

inline std::optional<IndexEntry> parseEntry(std::string_view line) {
  std::size_t at = 0;
  const std::string_view name = index_line_detail::nextWord(line, at);
  const auto offset = index_line_detail::nextCount(line, at);
  const auto length = index_line_detail::nextCount(line, at);
  if (name.empty() || !offset || !length) return std::nullopt;
  IndexEntry entry;
  entry.name = name;
  entry.offset = *offset;
  entry.length = *length;
  // The state is the fourth word of a line of four: a fifth word means the line has none.
  const std::string_view fourth = index_line_detail::nextWord(line, at);
  if (!fourth.empty() && index_line_detail::nextWord(line, at).empty())
    entry.state = static_cast<uint8_t>(fourth[0]);
  return entry;
}

}  // namespace koru
