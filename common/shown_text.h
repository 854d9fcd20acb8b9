#pragma once
// Cutting long texts (paths, file names) to the room they are shown in.

#include <cstddef>
#include <string>
#include <string_view>

namespace koru {

// The text when it fits in `width` columns; otherwise "..." and its last characters, since the
// end of a path is what tells directories apart.
inline std::string shownEnd(std::string_view text, std::size_t width) {
  if (text.size() <= width) return std::string(text);
  if (width <= 3) return std::string(text.substr(text.size() - width));
  return "..." + std::string(text.substr(text.size() - (width - 3)));
}

}  // namespace koru
