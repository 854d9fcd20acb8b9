#pragma once
// The PC character set (code page 437) and UTF-8: every one of the 256 codes has a glyph on
// screen, so no byte of a file ever reaches the terminal as a control character.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace koru {

// The UTF-8 form of the glyph of code `code` (code 0 is shown as a space).
std::string_view cp437Glyph(uint8_t code);

// The UTF-8 text that shows `bytes` on a terminal: printable ASCII as it is, every other byte as
// its glyph.
std::string glyphText(std::string_view bytes);

// The code of the upper half (128 to 255) whose glyph is `codePoint`; nothing when the character
// set has no such glyph. Typed text only ever reaches the upper half this way: a typed ☺ must not
// become Ctrl-A.
std::optional<uint8_t> cp437FromUnicode(char32_t codePoint);

// One character of UTF-8 text: its code point and how many bytes it takes.
struct Utf8Character {
  char32_t code;
  std::size_t length;
};
// The well-formed UTF-8 character that starts at text[i]; nothing for a byte that starts none (a
// stray continuation, a cut-off or overlong sequence, a surrogate).
std::optional<Utf8Character> utf8CharacterAt(std::string_view text, std::size_t i);

// UTF-8 text as code page 437: ASCII as it is, every other character by cp437FromUnicode;
// characters without a glyph and bytes that are no UTF-8 are dropped.
std::string cp437FromUtf8(std::string_view text);

// A name from outside (a file's name, a sequence's name in an alignment file) as codes of the
// screen: each UTF-8 character by its code, one without a code as '?' (counted in `unshown`), and a
// byte that is no UTF-8 (from another system) as the code of that byte.
std::string codesOfName(std::string_view utf8, std::size_t& unshown);
// A name of codes as UTF-8: ASCII as it is, every upper-half code as the UTF-8 of its glyph.
std::string utf8OfCodes(std::string_view codes);

}  // namespace koru
