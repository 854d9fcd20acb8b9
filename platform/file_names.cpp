#include "platform/file_names.h"

#include <cstdint>
#include <optional>

#include "platform/cp437.h"

namespace koru {

std::string fileNameFromTyped(std::string_view typed) {
  std::string name;
  name.reserve(typed.size());
  for (char c : typed) {
    const auto code = static_cast<uint8_t>(c);
    if (code < 0x80)
      name += c;
    else
      name += cp437Glyph(code);
  }
  return name;
}

namespace {

// The character of the UTF-8 sequence at `text[i]` and its length; nothing when it is no UTF-8.
std::optional<std::pair<char32_t, std::size_t>> utf8Character(std::string_view text,
                                                              std::size_t i) {
  const auto lead = static_cast<uint8_t>(text[i]);
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (length == 0 || lead > 0xF4 || i + length > text.size()) return std::nullopt;
  char32_t code = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<uint8_t>(text[i + k]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    code = (code << 6) | (next & 0x3F);
  }
  const char32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
  if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
  return std::pair{code, length};
}

}  // namespace

std::string shownFileName(std::string_view name) {
  std::string shown;
  shown.reserve(name.size());
  std::size_t i = 0;
  while (i < name.size()) {
    const auto byte = static_cast<uint8_t>(name[i]);
    if (byte < 0x80) {
      shown += static_cast<char>(byte);
      ++i;
    } else if (const auto character = utf8Character(name, i)) {
      const std::optional<uint8_t> code = cp437FromUnicode(character->first);
      shown += code ? static_cast<char>(*code) : '?';
      i += character->second;
    } else {
      shown += static_cast<char>(byte);
      ++i;
    }
  }
  return shown;
}

}  // namespace koru
