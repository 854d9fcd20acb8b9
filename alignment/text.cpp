#include "alignment/text.h"

namespace koru::alignment {

namespace {

constexpr std::array<bool, 256> OtherLetters = [] {
  std::array<bool, 256> letters{};
  for (int c = 'A'; c <= 'Z'; ++c) {
    letters[static_cast<std::size_t>(c)] = !NucleotideCodes[static_cast<std::size_t>(c)];
    letters[static_cast<std::size_t>(c - 'A' + 'a')] = letters[static_cast<std::size_t>(c)];
  }
  return letters;
}();

}  // namespace

bool onlyNucleotideLetters(std::string_view residues) {
  for (const char c : residues)
    if (OtherLetters[static_cast<unsigned char>(c)]) return false;
  return true;
}

bool startsWithCaseBlind(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (upperCase(text[i]) != upperCase(prefix[i])) return false;
  return true;
}

bool equalCaseBlind(std::string_view a, std::string_view b) {
  return a.size() == b.size() && startsWithCaseBlind(a, b);
}

bool LineCursor::next(std::string_view& line) {
  if (rest_.empty()) return false;
  const std::size_t end = rest_.find('\n');
  const std::size_t taken = end == std::string_view::npos ? rest_.size() : end + 1;
  line = rest_.substr(0, end == std::string_view::npos ? rest_.size() : end);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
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

std::string_view firstWord(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && isBlank(text[start])) ++start;
  std::size_t end = start;
  while (end < text.size() && !isBlank(text[end])) ++end;
  return text.substr(start, end - start);
}

long wholeNumber(std::string_view text) {
  text = trimmed(text);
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
