#pragma once
// Where a file's name crosses between the screen and the file system. Typed text is code page 437
// (a typed "é" is the code 0x82); the file system's names are UTF-8. A typed name becomes the
// file system's by turning each code back into the character it shows, and a name from the file
// system is shown as the codes of its characters.

#include <string>
#include <string_view>

namespace koru {

// The file system's name for a typed one: ASCII as it is, every upper-half code as the UTF-8 of
// its glyph.
std::string fileNameFromTyped(std::string_view typed);
// How a name of the file system is shown: each character by its code, a character without one as
// '?', and a byte that is no UTF-8 (a name from another system) as the code of that byte.
std::string shownFileName(std::string_view name);
// How a name of the file system is written to a terminal: as shownFileName shows it, each code by
// its glyph, so that no control character in a name reaches the terminal.
std::string terminalFileName(std::string_view name);

}  // namespace koru
