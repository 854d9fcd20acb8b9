/*
 * Reads and writes the text of single index lines, keeping nothing between calls. An entry line
 * holds name, offset and residue count, then a state letter if there is one; an exception line
 * holds a position and one residue byte. The formatters leave the line end to the caller, and the
 * parsers give nothing for a malformed number instead of a partial value.
 */
#include "database/index_line.h"

#include <limits>

#include "common/ascii.h"

namespace koru {

namespace {

constexpr std::size_t MaxWords = 64;

uint8_t byteAt(std::string_view text, std::size_t i) {
  return static_cast<uint8_t>(text[i]);
}

}  // namespace

std::vector<std::string_view> splitWords(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (words.size() < MaxWords) {
    const std::string_view word = index_line_detail::nextWord(line, at);
    if (word.empty()) break;
    words.push_back(word);
  }
  return words;
}

bool sameName(std::string_view a, std::string_view b) {
  return equalCaseBlind(a, b);
}

bool isEntryOf(std::string_view line, std::string_view name) {
  if (line.empty() || name.empty() || classifyLine(line) != IndexLineKind::Entry) return false;
  // A cheap test on the first character, before a word is cut out of the line.
  if (upperCase(byteAt(line, 0)) != upperCase(byteAt(name, 0))) return false;
  std::size_t at = 0;
  return sameName(index_line_detail::nextWord(line, at), name);
}

std::optional<uint64_t> parseCount(std::string_view word) {
  if (word.empty()) return std::nullopt;
  uint64_t value = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<uint64_t>(c - '0');
    // Checked after each digit, so an overlong number stops early; leading zeros do no harm: "007"
    // gives 7.
    if (value > LargestIndexNumber) return std::nullopt;
  }
  return value;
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

std::string formatEntryLine(std::string_view name, uint64_t offset, uint64_t length,
                            uint8_t state) {
  std::string line(name);
  line += ' ' + std::to_string(offset) + ' ' + std::to_string(length);
  if (state != 0) {
    line += ' ';
    line += static_cast<char>(state);
  }
  return line;
}

std::optional<ResidueException> parseException(std::string_view line) {
  // Splits at the first blank only, so the residue may itself be a blank: "12 N" gives position 12
  // and N, while "12 " gives nothing.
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
