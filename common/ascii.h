#pragma once
// The letters and blanks of ASCII, as every folder tells them: the other bytes of code page 437
// (its accented letters too) are neither.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace koru {

// Upper-cases a to z, leaves every other byte.
constexpr uint8_t upperCase(uint8_t c) {
  return (c >= 'a' && c <= 'z') ? static_cast<uint8_t>(c - 32) : c;
}
constexpr char upperCase(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

// Case-blind (a to z only): does `text` begin with `prefix`?
constexpr bool startsWithCaseBlind(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (upperCase(text[i]) != upperCase(prefix[i])) return false;
  return true;
}
constexpr bool equalCaseBlind(std::string_view a, std::string_view b) {
  return a.size() == b.size() && startsWithCaseBlind(a, b);
}

constexpr bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// The first word of `text`, leading blanks skipped, up to the next blank.
constexpr std::string_view firstWord(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && isBlank(text[start])) ++start;
  std::size_t end = start;
  while (end < text.size() && !isBlank(text[end])) ++end;
  return text.substr(start, end - start);
}

}  // namespace koru
