/*
 * Splits pattern and name in the same way, then compares base with base and extension with
 * extension; both comparisons must succeed.
 */
#include "platform/dos_pattern.h"

#include <cstdint>

#include "common/ascii.h"

namespace koru {

namespace {

uint8_t foldCase(char c) {
  return upperCase(static_cast<uint8_t>(c));
}

bool matchesPart(std::string_view pattern, std::string_view part) {
  std::size_t next = 0;
  for (char p : pattern) {
    if (p == '*') return true;
    if (p == '?') {
      if (next < part.size()) ++next;
      continue;
    }
    if (next == part.size() || foldCase(part[next]) != foldCase(p)) return false;
    ++next;
  }
  return next == part.size();
}

struct NameParts {
  std::string_view base;
  std::string_view extension;
};

NameParts splitAtLastDot(std::string_view text) {
  const std::size_t dot = text.rfind('.');
  // Earlier dots stay in the base: "a.tar.gz" gives "a.tar" and "gz".
  if (dot == std::string_view::npos) return {text, {}};
  return {text.substr(0, dot), text.substr(dot + 1)};
}

}  // namespace

bool matchesDosPattern(std::string_view pattern, std::string_view name) {
  const NameParts p = splitAtLastDot(pattern);
  const NameParts n = splitAtLastDot(name);
  return matchesPart(p.base, n.base) && matchesPart(p.extension, n.extension);
}

}  // namespace koru
