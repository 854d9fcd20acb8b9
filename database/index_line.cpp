#include "database/index_line.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace koru {

namespace {

constexpr std::size_t MaxWords = 64;
constexpr std::size_t MaxWordLength = 64;

uint8_t upper(uint8_t c) {
  return (c >= 'a' && c <= 'z') ? static_cast<uint8_t>(c - 32) : c;
}
uint8_t byteAt(std::string_view text, std::size_t i) {
  return static_cast<uint8_t>(text[i]);
}

// The next word from `at` on (cut to 64 characters), moving `at` past it; empty at the end.
std::string_view nextWord(std::string_view line, std::size_t& at) {
  while (at < line.size() && line[at] == ' ') ++at;
  const std::size_t start = at;
  while (at < line.size() && line[at] != ' ') ++at;
  return line.substr(start, std::min(at - start, MaxWordLength));
}

}  // namespace

IndexLineKind classifyLine(std::string_view line) {
  if (line.empty()) return IndexLineKind::Entry;
  const uint8_t first = byteAt(line, 0);
  if (first == '0') return IndexLineKind::Deleted;
  if (first >= '1' && first <= '9') return IndexLineKind::Exception;
  return IndexLineKind::Entry;
}

std::vector<std::string_view> splitWords(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (words.size() < MaxWords) {
    const std::string_view word = nextWord(line, at);
    if (word.empty()) break;
    words.push_back(word);
  }
  return words;
}

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (upper(byteAt(a, i)) != upper(byteAt(b, i))) return false;
  return true;
}

bool isEntryOf(std::string_view line, std::string_view name) {
  if (line.empty() || name.empty() || classifyLine(line) != IndexLineKind::Entry) return false;
  if (upper(byteAt(line, 0)) != upper(byteAt(name, 0))) return false;
  std::size_t at = 0;
  return sameName(nextWord(line, at), name);
}

std::optional<uint64_t> parseCount(std::string_view word) {
  if (word.empty()) return std::nullopt;
  uint64_t value = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<uint64_t>(c - '0');
    if (value > std::numeric_limits<uint32_t>::max()) return std::nullopt;
  }
  return value;
}

std::optional<IndexEntry> parseEntry(std::string_view line) {
  // Only the first five words matter: a fifth one means the line has no state.
  std::string_view words[5];
  std::size_t count = 0;
  std::size_t at = 0;
  while (count < 5 && !(words[count] = nextWord(line, at)).empty()) ++count;
  if (count < 3) return std::nullopt;
  const auto offset = parseCount(words[1]);
  const auto length = parseCount(words[2]);
  if (!offset || !length) return std::nullopt;
  IndexEntry entry;
  entry.name = std::string(words[0]);
  entry.offset = *offset;
  entry.length = *length;
  if (count == 4) entry.state = byteAt(words[3], 0);
  return entry;
}

bool isPackedState(uint8_t state) {
  return state == 'D' || state == 'R';
}

uint8_t sequenceTypeForState(uint8_t state) {
  switch (state) {
    case 0:  // no state: protein data
    case 'P':
    case 'p':
      return 'P';
    case 'D':
    case 'R':
    case 'N':
    case 'd':
    case 'r':
    case 'n':
      return 'N';
    default:  // O, o and letters no PUT writes: any other sequence
      return 'A';
  }
}

uint64_t storedBytes(const IndexEntry& entry) {
  return isPackedState(entry.state) ? (entry.length + 3) / 4 : entry.length;
}

void appendEntryLine(std::string& out, std::string_view name, uint64_t offset, uint64_t length,
                     uint8_t state) {
  char number[24];
  out += name;
  for (const uint64_t value : {offset, length}) {
    out += ' ';
    out.append(number, std::to_chars(number, number + sizeof number, value).ptr);
  }
  if (state != 0) {
    out += ' ';
    out += static_cast<char>(state);
  }
}

std::string formatEntryLine(std::string_view name, uint64_t offset, uint64_t length,
                            uint8_t state) {
  std::string line;
  appendEntryLine(line, name, offset, length, state);
  return line;
}

std::optional<ResidueException> parseException(std::string_view line) {
  const std::size_t blank = line.find(' ');
  if (blank == std::string_view::npos || blank + 1 >= line.size()) return std::nullopt;
  const auto position = parseCount(line.substr(0, blank));
  if (!position) return std::nullopt;
  return ResidueException{*position, byteAt(line, blank + 1)};
}

std::string formatExceptionLine(const ResidueException& exception) {
  std::string line = std::to_string(exception.position);
  line += ' ';
  line += static_cast<char>(exception.residue);
  return line;
}

}  // namespace koru
