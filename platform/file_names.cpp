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

std::string shownFileName(std::string_view name) {
  std::string shown;
  shown.reserve(name.size());
  std::size_t i = 0;
  while (i < name.size()) {
    const auto byte = static_cast<uint8_t>(name[i]);
    if (byte < 0x80) {
      shown += static_cast<char>(byte);
      ++i;
    } else if (const std::optional<Utf8Character> character = utf8CharacterAt(name, i)) {
      const std::optional<uint8_t> code = cp437FromUnicode(character->code);
      shown += code ? static_cast<char>(*code) : '?';
      i += character->length;
    } else {
      shown += static_cast<char>(byte);
      ++i;
    }
  }
  return shown;
}

std::string terminalFileName(std::string_view name) {
  return glyphText(shownFileName(name));
}

}  // namespace koru
