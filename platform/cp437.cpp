/*
 * Converts between UTF-8 and the one-byte codes of the screen. Glyphs, indexed by code, serves the
 * way out; UpperHalf, keyed by code point, serves the way in. The two hold the same pairs for
 * codes 128 to 255, so a change to one needs its match in the other. cp437FromUtf8 and codesOfName
 * both decode through utf8CharacterAt and look the result up with cp437FromUnicode, but differ in
 * what becomes of input that has no code.
 */
#include "platform/cp437.h"

#include <algorithm>
#include <array>
#include <utility>

namespace koru {
namespace {

// The glyph of every code (this file is UTF-8; code 255 is the no-break space).
constexpr std::array<std::string_view, 256> Glyphs = {
    " ", "☺", "☻",  "♥", "♦", "♣", "♠", "•", "◘", "○", "◙", "♂", "♀",  "♪", "♫", "☼",       // 00
    "►", "◄", "↕",  "‼", "¶", "§", "▬", "↨", "↑", "↓", "→", "←", "∟",  "↔", "▲", "▼",       // 10
    " ", "!", "\"", "#", "$", "%", "&", "'", "(", ")", "*", "+", ",",  "-", ".", "/",       // 20
    "0", "1", "2",  "3", "4", "5", "6", "7", "8", "9", ":", ";", "<",  "=", ">", "?",       // 30
    "@", "A", "B",  "C", "D", "E", "F", "G", "H", "I", "J", "K", "L",  "M", "N", "O",       // 40
    "P", "Q", "R",  "S", "T", "U", "V", "W", "X", "Y", "Z", "[", "\\", "]", "^", "_",       // 50
    "`", "a", "b",  "c", "d", "e", "f", "g", "h", "i", "j", "k", "l",  "m", "n", "o",       // 60
    "p", "q", "r",  "s", "t", "u", "v", "w", "x", "y", "z", "{", "|",  "}", "~", "⌂",       // 70
    "Ç", "ü", "é",  "â", "ä", "à", "å", "ç", "ê", "ë", "è", "ï", "î",  "ì", "Ä", "Å",       // 80
    "É", "æ", "Æ",  "ô", "ö", "ò", "û", "ù", "ÿ", "Ö", "Ü", "¢", "£",  "¥", "₧", "ƒ",       // 90
    "á", "í", "ó",  "ú", "ñ", "Ñ", "ª", "º", "¿", "⌐", "¬", "½", "¼",  "¡", "«", "»",       // A0
    "░", "▒", "▓",  "│", "┤", "╡", "╢", "╖", "╕", "╣", "║", "╗", "╝",  "╜", "╛", "┐",       // B0
    "└", "┴", "┬",  "├", "─", "┼", "╞", "╟", "╚", "╔", "╩", "╦", "╠",  "═", "╬", "╧",       // C0
    "╨", "╤", "╥",  "╙", "╘", "╒", "╓", "╫", "╪", "┘", "┌", "█", "▄",  "▌", "▐", "▀",       // D0
    "α", "ß", "Γ",  "π", "Σ", "σ", "µ", "τ", "Φ", "Θ", "Ω", "δ", "∞",  "φ", "ε", "∩",       // E0
    "≡", "±", "≥",  "≤", "⌠", "⌡", "÷", "≈", "°", "∙", "·", "√", "ⁿ",  "²", "■", "\u00A0",  // F0
};

// The glyphs of codes 128 to 255 by code point, sorted, for typed text.
constexpr std::array<std::pair<char32_t, uint8_t>, 128> UpperHalf = {{
    {0x00A0, 0xFF}, {0x00A1, 0xAD}, {0x00A2, 0x9B}, {0x00A3, 0x9C}, {0x00A5, 0x9D}, {0x00AA, 0xA6},
    {0x00AB, 0xAE}, {0x00AC, 0xAA}, {0x00B0, 0xF8}, {0x00B1, 0xF1}, {0x00B2, 0xFD}, {0x00B5, 0xE6},
    {0x00B7, 0xFA}, {0x00BA, 0xA7}, {0x00BB, 0xAF}, {0x00BC, 0xAC}, {0x00BD, 0xAB}, {0x00BF, 0xA8},
    {0x00C4, 0x8E}, {0x00C5, 0x8F}, {0x00C6, 0x92}, {0x00C7, 0x80}, {0x00C9, 0x90}, {0x00D1, 0xA5},
    {0x00D6, 0x99}, {0x00DC, 0x9A}, {0x00DF, 0xE1}, {0x00E0, 0x85}, {0x00E1, 0xA0}, {0x00E2, 0x83},
    {0x00E4, 0x84}, {0x00E5, 0x86}, {0x00E6, 0x91}, {0x00E7, 0x87}, {0x00E8, 0x8A}, {0x00E9, 0x82},
    {0x00EA, 0x88}, {0x00EB, 0x89}, {0x00EC, 0x8D}, {0x00ED, 0xA1}, {0x00EE, 0x8C}, {0x00EF, 0x8B},
    {0x00F1, 0xA4}, {0x00F2, 0x95}, {0x00F3, 0xA2}, {0x00F4, 0x93}, {0x00F6, 0x94}, {0x00F7, 0xF6},
    {0x00F9, 0x97}, {0x00FA, 0xA3}, {0x00FB, 0x96}, {0x00FC, 0x81}, {0x00FF, 0x98}, {0x0192, 0x9F},
    {0x0393, 0xE2}, {0x0398, 0xE9}, {0x03A3, 0xE4}, {0x03A6, 0xE8}, {0x03A9, 0xEA}, {0x03B1, 0xE0},
    {0x03B4, 0xEB}, {0x03B5, 0xEE}, {0x03C0, 0xE3}, {0x03C3, 0xE5}, {0x03C4, 0xE7}, {0x03C6, 0xED},
    {0x207F, 0xFC}, {0x20A7, 0x9E}, {0x2219, 0xF9}, {0x221A, 0xFB}, {0x221E, 0xEC}, {0x2229, 0xEF},
    {0x2248, 0xF7}, {0x2261, 0xF0}, {0x2264, 0xF3}, {0x2265, 0xF2}, {0x2310, 0xA9}, {0x2320, 0xF4},
    {0x2321, 0xF5}, {0x2500, 0xC4}, {0x2502, 0xB3}, {0x250C, 0xDA}, {0x2510, 0xBF}, {0x2514, 0xC0},
    {0x2518, 0xD9}, {0x251C, 0xC3}, {0x2524, 0xB4}, {0x252C, 0xC2}, {0x2534, 0xC1}, {0x253C, 0xC5},
    {0x2550, 0xCD}, {0x2551, 0xBA}, {0x2552, 0xD5}, {0x2553, 0xD6}, {0x2554, 0xC9}, {0x2555, 0xB8},
    {0x2556, 0xB7}, {0x2557, 0xBB}, {0x2558, 0xD4}, {0x2559, 0xD3}, {0x255A, 0xC8}, {0x255B, 0xBE},
    {0x255C, 0xBD}, {0x255D, 0xBC}, {0x255E, 0xC6}, {0x255F, 0xC7}, {0x2560, 0xCC}, {0x2561, 0xB5},
    {0x2562, 0xB6}, {0x2563, 0xB9}, {0x2564, 0xD1}, {0x2565, 0xD2}, {0x2566, 0xCB}, {0x2567, 0xCF},
    {0x2568, 0xD0}, {0x2569, 0xCA}, {0x256A, 0xD8}, {0x256B, 0xD7}, {0x256C, 0xCE}, {0x2580, 0xDF},
    {0x2584, 0xDC}, {0x2588, 0xDB}, {0x258C, 0xDD}, {0x2590, 0xDE}, {0x2591, 0xB0}, {0x2592, 0xB1},
    {0x2593, 0xB2}, {0x25A0, 0xFE},
}};

}  // namespace

// A uint8_t cannot index past the 256 entries, so no check is needed. The view points into string
// literals and stays valid for the life of the program.
std::string_view cp437Glyph(uint8_t code) {
  return Glyphs[code];
}

std::string glyphText(std::string_view bytes) {
  std::string text;
  // A starting size, not a limit: a glyph can take up to three bytes, as the box-drawing ones do.
  text.reserve(bytes.size());
  for (const char c : bytes) {
    const auto code = static_cast<uint8_t>(c);
    // 0x7F is left out because DEL is a control character; it goes out as the glyph ⌂ instead.
    if (code >= 0x20 && code < 0x7F) {
      text.push_back(c);
    } else {
      text.append(cp437Glyph(code));
    }
  }
  return text;
}

std::optional<uint8_t> cp437FromUnicode(char32_t codePoint) {
  // The binary search relies on UpperHalf staying sorted by code point. It stops at the first
  // entry not below codePoint, so the equality test after it is what rejects a miss: 'A' (0x41)
  // lands on the entry for 0x00A0 and gives nothing. Callers therefore deal with ASCII before they
  // come here.
  const auto found =
      std::lower_bound(UpperHalf.begin(), UpperHalf.end(), codePoint,
                       [](const auto& entry, char32_t c) { return entry.first < c; });
  if (found == UpperHalf.end() || found->first != codePoint) return std::nullopt;
  return found->second;
}

// The caller must pass i < text.size(), as text[i] is read unchecked.
std::optional<Utf8Character> utf8CharacterAt(std::string_view text, std::size_t i) {
  const auto lead = static_cast<uint8_t>(text[i]);
  if (lead < 0x80) return Utf8Character{lead, 1};
  // 0x80 to 0xBF are continuation bytes, and 0xC0 and 0xC1 could begin nothing but overlong forms,
  // so both ranges get length 0. Leads above 0xF4 would pass 0x10FFFF.
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (length == 0 || lead > 0xF4 || i + length > text.size()) return std::nullopt;
  // The shift leaves the payload bits of the lead: five for length 2, four for 3, three for 4. For
  // é, the bytes C3 A9, the lead gives 3, and the loop makes it (3 << 6) | 0x29 = 0xE9.
  char32_t code = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<uint8_t>(text[i + k]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    code = (code << 6) | (next & 0x3F);
  }
  // The smallest value that needs this length. E0 80 80 has the right bit patterns but decodes to
  // 0, below 0x800, and is refused as overlong.
  const char32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
  if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
  return Utf8Character{code, length};
}

std::string cp437FromUtf8(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const std::optional<Utf8Character> character = utf8CharacterAt(text, i);
    if (!character) {  // no UTF-8 here: the byte is dropped
      // Steps a single byte, so that a valid character right after a broken sequence is still
      // found.
      ++i;
      continue;
    }
    // Advances before the lookup, so a character without a code is passed over whole and adds
    // nothing to the result.
    i += character->length;
    if (character->code < 0x80)
      result += static_cast<char>(character->code);
    else if (const std::optional<uint8_t> code = cp437FromUnicode(character->code))
      result += static_cast<char>(*code);
  }
  return result;
}

// Adds to `unshown` without resetting it, so the caller sets the starting value and can total
// several names.
std::string codesOfName(std::string_view utf8, std::size_t& unshown) {
  std::string codes;
  codes.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto byte = static_cast<uint8_t>(utf8[i]);
    if (byte < 0x80) {
      codes += static_cast<char>(byte);
      ++i;
    } else if (const std::optional<Utf8Character> character = utf8CharacterAt(utf8, i)) {
      const std::optional<uint8_t> code = cp437FromUnicode(character->code);
      if (!code) ++unshown;
      codes += code ? static_cast<char>(*code) : '?';
      i += character->length;
    } else {
      // Keeps the byte as a code, so a stray 0x82 and a well-formed é both come out as 0x82. The
      // original name cannot always be rebuilt from the result.
      codes += static_cast<char>(byte);
      ++i;
    }
  }
  return codes;
}

std::string utf8OfCodes(std::string_view codes) {
  std::string utf8;
  utf8.reserve(codes.size());
  for (char c : codes) {
    const auto code = static_cast<uint8_t>(c);
    // Unlike glyphText, this leaves control codes unchanged: code 1 stays the byte 1 and does not
    // become ☺.
    if (code < 0x80)
      utf8 += c;
    else
      utf8 += cp437Glyph(code);
  }
  return utf8;
}

}  // namespace koru
