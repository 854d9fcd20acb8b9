#include "platform/key_decoder.h"

#include <optional>

#include "platform/cp437.h"

namespace koru {
namespace {

constexpr uint8_t Esc = 0x1B;
constexpr std::size_t MaxParameterBytes = 16;
// Bracketed paste: the terminal sends ESC [200~, the pasted text, ESC [201~.
constexpr int PasteBeginNumber = 200;
constexpr std::string_view PasteEnd = "\x1b[201~";

// PC scan codes.
constexpr uint8_t ShiftTabCode = 15;
constexpr uint8_t CtrlTwoCode = 3;  // the PC's Ctrl-2 (Ctrl-@), which types the character 0
constexpr uint8_t F1Code = 59, ShiftF1Code = 84, CtrlF1Code = 94, AltF1Code = 104;
constexpr uint8_t F11Code = 133, ShiftF11Code = 135, CtrlF11Code = 137, AltF11Code = 139;
constexpr uint8_t AltOneCode = 120, AltZeroCode = 129, AltMinusCode = 130, AltEqualsCode = 131;
constexpr uint8_t AltCommaCode = 51, AltPeriodCode = 52, AltSlashCode = 53;

// Alt with a letter gives the scan code of the letter's key: the rows Q to P, A to L, Z to M.
constexpr uint8_t AltLetterCodes[26] = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // A to M
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,  // N to Z
};

bool isLetter(uint8_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Up to four numeric parameters of a sequence such as ESC [15;5~; a field's sub-parameters
// (kitty's "1:2") count by their first number. Empty fields are -1.
struct Parameters {
  std::array<int, 4> values{-1, -1, -1, -1};
  int count = 0;
  bool isPrivate = false;  // starts with < = > ?: mouse reports and answers, no keys

  int operator[](int i) const { return i < count ? values[i] : -1; }
};

Parameters parseParameters(std::string_view text) {
  Parameters result;
  if (!text.empty() && text[0] >= '<' && text[0] <= '?') {
    result.isPrivate = true;
    return result;
  }
  if (text.empty()) return result;
  int field = 0;
  bool inSubParameter = false;
  result.count = 1;
  for (char c : text) {
    if (c == ';') {
      if (++field >= static_cast<int>(result.values.size())) break;
      result.count = field + 1;
      inSubParameter = false;
    } else if (c == ':') {
      inSubParameter = true;
    } else if (c >= '0' && c <= '9' && !inSubParameter) {
      int& v = result.values[field];
      if (v < 0) v = 0;
      if (v < 100000) v = v * 10 + (c - '0');
    }
  }
  return result;
}

}  // namespace

KeyDialect keyDialectFor(std::string_view term) {
  if (term.starts_with("linux") || term.starts_with("con")) return KeyDialect::LinuxConsole;
  if (term.starts_with("rxvt") || term.starts_with("urxvt") || term.starts_with("Eterm"))
    return KeyDialect::Rxvt;
  return KeyDialect::Xterm;  // xterm, its kin, tmux and screen
}

KeyDecoder::KeyDecoder(KeyDialect dialect) {
  if (dialect == KeyDialect::Rxvt) shiftedFunctionKeys_ = RxvtShiftedFunctionKeys;
  // A Linux console elsewhere than on this machine's screen (TERM=linux over ssh): the layout
  // that Debian and its kin load.
  if (dialect == KeyDialect::LinuxConsole) shiftedFunctionKeys_ = DebianConsoleShiftedFunctionKeys;
}

PcKeys KeyDecoder::feed(uint8_t byte) {
  PcKeys keys;
  switch (state_) {
    case State::Ground:
      ground(byte, keys);
      break;
    case State::Escape:
      escape(byte, keys);
      break;
    case State::Csi:
    case State::Ss3:
    case State::LinuxFunctionKey:
      sequenceByte(byte, keys);
      break;
    case State::Utf8:
      utf8Byte(byte, keys);
      break;
    case State::Paste:
      pasteByte(byte, keys);
      break;
  }
  return keys;
}

void KeyDecoder::pasteByte(uint8_t byte, PcKeys& keys) {
  if (byte == static_cast<uint8_t>(PasteEnd[pasteEndMatched_])) {
    if (++pasteEndMatched_ < PasteEnd.size()) return;
    pasteEndMatched_ = 0;
    state_ = State::Ground;
    keys.setKind(PcKeys::Kind::PasteEnds);
    return;
  }
  releasePasteEnd(keys);
  if (byte == Esc)
    pasteEndMatched_ = 1;
  else
    keys.pushPasted(byte);
}

void KeyDecoder::releasePasteEnd(PcKeys& keys) {
  for (std::size_t i = 0; i < pasteEndMatched_; ++i)
    keys.pushPasted(static_cast<uint8_t>(PasteEnd[i]));
  pasteEndMatched_ = 0;
}

PcKeys KeyDecoder::timeout() {
  PcKeys keys;
  if (state_ == State::Paste) {  // a pause inside a paste: it goes on
    releasePasteEnd(keys);
    return keys;
  }
  switch (state_) {
    case State::Escape:  // a lone Esc (two of them after an Esc prefix)
      keys.push(Esc);
      if (escapePrefix_) keys.push(Esc);
      break;
    case State::Ss3:  // ESC O and nothing more is Alt-O
      if (parameters_.empty()) {
        if (escapePrefix_) keys.push(Esc);
        altCharacter('O', keys);
      }
      break;
    case State::Utf8:  // a lone lead byte is a character with Alt sent as the 8th bit
      if (continuationBytes_ == utf8Length_ - 1) altCharacter(utf8Lead_ & 0x7F, keys);
      break;
    default:
      break;  // a cut-off sequence means nothing
  }
  state_ = State::Ground;
  escapePrefix_ = false;
  return keys;
}

void KeyDecoder::ground(uint8_t byte, PcKeys& keys) {
  if (byte == Esc) {
    state_ = State::Escape;
    escapePrefix_ = false;
  } else if (byte < 0x80) {
    asciiKey(byte, keys);
  } else if (byte >= 0xC2 && byte <= 0xF4) {
    utf8Length_ = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
    continuationBytes_ = utf8Length_ - 1;
    codePoint_ = byte & (0x7F >> utf8Length_);
    utf8Lead_ = byte;
    state_ = State::Utf8;
  } else {
    altCharacter(byte & 0x7F, keys);  // no UTF-8 lead byte: Alt sent as the 8th bit
  }
}

void KeyDecoder::asciiKey(uint8_t byte, PcKeys& keys) {
  if (byte == 0) {
    keys.pushExtended(CtrlTwoCode);  // a raw 0 would start a two-byte key
  } else if (byte == 0x7F || byte == 0x08) {
    keys.push(0x08);  // Backspace, whichever of the two the terminal sends
  } else {
    keys.push(byte);
  }
}

void KeyDecoder::escape(uint8_t byte, PcKeys& keys) {
  if (byte == '[' || byte == 'O') {
    state_ = byte == '[' ? State::Csi : State::Ss3;
    parameters_.clear();
    overlong_ = false;
    return;
  }
  if (escapePrefix_) {  // ESC ESC x: the first was a lone Esc
    keys.push(Esc);
    escapePrefix_ = false;
  }
  if (byte == Esc) {  // maybe an Alt prefix to a sequence (ESC ESC O P is Alt-F1 from screen)
    escapePrefix_ = true;
    return;
  }
  state_ = State::Ground;
  if (byte >= 0x80)
    ground(byte, keys);
  else
    altCharacter(byte, keys);
}

void KeyDecoder::abandon(uint8_t byte, PcKeys& keys) {
  state_ = State::Ground;
  escapePrefix_ = false;
  ground(byte, keys);
}

void KeyDecoder::sequenceByte(uint8_t byte, PcKeys& keys) {
  if (byte < 0x20 || byte >= 0x7F) {
    abandon(byte, keys);
    return;
  }
  if (state_ == State::LinuxFunctionKey) {  // ESC [[A to ESC [[E: F1 to F5 on the Linux console
    if (byte >= 'A' && byte <= 'E') {
      Modifiers modifiers;
      modifiers.alt = escapePrefix_;
      namedKey(static_cast<Named>(static_cast<int>(Named::F1) + (byte - 'A')), modifiers, keys);
    }
    state_ = State::Ground;
    escapePrefix_ = false;
    return;
  }
  if (state_ == State::Csi && byte == '[' && parameters_.empty()) {
    state_ = State::LinuxFunctionKey;
    return;
  }
  // Parameters and intermediates; rxvt ends a sequence with '$' (Shift), which elsewhere is an
  // intermediate byte.
  const bool ends = byte >= 0x40 || (byte == '$' && state_ == State::Csi);
  if (!ends) {
    if (parameters_.size() < MaxParameterBytes)
      parameters_.push_back(static_cast<char>(byte));
    else
      overlong_ = true;
    return;
  }
  const State finished = state_;
  state_ = State::Ground;
  if (!overlong_) {
    if (finished == State::Csi)
      finishCsi(byte, keys);
    else
      finishSs3(byte, keys);
  }
  escapePrefix_ = false;
}

// The xterm modifier parameter: 1 + Shift 1, Alt 2, Ctrl 4, Meta 8 (taken as Alt).
void KeyDecoder::addModifiers(int parameter, Modifiers& m) {
  if (parameter < 2) return;
  const int mask = parameter - 1;
  m.shift = m.shift || (mask & 1);
  m.alt = m.alt || (mask & 2) || (mask & 8);
  m.ctrl = m.ctrl || (mask & 4);
}

// The keys named by the last byte of ESC [ ... and ESC O ...: xterm's cursor and F1 to F4 keys,
// and rxvt's arrows in small letters (Shift after ESC [, Ctrl after ESC O).
KeyDecoder::Named KeyDecoder::finalKey(uint8_t final) {
  constexpr struct {
    uint8_t final;
    Named key;
  } finals[] = {{'A', Named::Up},   {'B', Named::Down},  {'C', Named::Right},   {'D', Named::Left},
                {'H', Named::Home}, {'F', Named::End},   {'P', Named::F1},      {'Q', Named::F2},
                {'R', Named::F3},   {'S', Named::F4},    {'Z', Named::BackTab}, {'a', Named::Up},
                {'b', Named::Down}, {'c', Named::Right}, {'d', Named::Left}};
  for (const auto& f : finals)
    if (f.final == final) return f.key;
  return Named::None;
}

void KeyDecoder::finishCsi(uint8_t final, PcKeys& keys) {
  const Parameters p = parseParameters(parameters_);
  if (p.isPrivate) return;
  Modifiers m;
  m.alt = escapePrefix_;
  addModifiers(p[1], m);
  if (final == '~' && p[0] == PasteBeginNumber && p.count == 1) {
    state_ = State::Paste;
    pasteEndMatched_ = 0;
    keys.setKind(PcKeys::Kind::PasteBegins);
    return;
  }
  if (const std::optional<StKey> st = stEditingKey(final, p.count, p[0])) {
    m.ctrl = m.ctrl || st->ctrl;
    namedKey(st->key, m, keys);
    return;
  }
  if (final == '~' || final == '^' || final == '$' || final == '@') {
    if (final == '~' && p[0] == 27 && p.count >= 3) {  // xterm's modifyOtherKeys
      // A code 0 is no key: it gives nothing, never a lone 0 that would take the next key.
      if (p[2] > 0) character(static_cast<char32_t>(p[2]), m, keys);
      return;
    }
    if (final == '^' || final == '@') m.ctrl = true;  // rxvt
    if (final == '$' || final == '@') m.shift = true;
    namedKey(tildeKey(p[0], m), m, keys);
  } else if (final == 'u') {  // CSI u: a character with its modifiers (kitty, foot, fixterms)
    if (p[0] > 0) character(static_cast<char32_t>(p[0]), m, keys);
  } else {
    if (final >= 'a' && final <= 'd') m.shift = true;
    namedKey(finalKey(final), m, keys);
  }
}

void KeyDecoder::finishSs3(uint8_t final, PcKeys& keys) {
  const Parameters p = parseParameters(parameters_);
  if (p.isPrivate) return;
  Modifiers m;
  m.alt = escapePrefix_;
  if (p.count > 0) addModifiers(p.values[p.count - 1], m);  // ESC O2P: Shift-F1 of old xterms
  // The keypad in application mode: Enter, = and the operators as characters; the digits and the
  // point as the keys they are with Num Lock off (st sends its cursor keys so, mlterm all of
  // them), as a digit typed into a sequence would change its residues unseen. 5 is no key.
  constexpr Named keypadKeys[] = {Named::Insert, Named::End,   Named::Down,  Named::PageDown,
                                  Named::Left,   Named::None,  Named::Right, Named::Home,
                                  Named::Up,     Named::PageUp};
  if (final == 'M') {
    character('\r', m, keys);
  } else if (final == 'X') {
    character('=', m, keys);
  } else if (final == 'n') {
    namedKey(Named::Delete, m, keys);
  } else if (final >= 'p' && final <= 'y') {
    namedKey(keypadKeys[final - 'p'], m, keys);
  } else if (final >= 'j' && final <= 'o') {
    character(static_cast<char32_t>("*+,-./"[final - 'j']), m, keys);
  } else if (final != 'Z') {
    if (final >= 'a' && final <= 'd') m.ctrl = true;
    namedKey(finalKey(final), m, keys);
  }
}

// st outside the application keypad sends Insert, Delete and Ctrl-End, with Shift and Ctrl, as
// the editing sequences of a VT100: ESC [4h, ESC [P, ESC [J and the like. (ESC [M, Ctrl-Delete,
// is left out: it starts a mouse report.)
std::optional<KeyDecoder::StKey> KeyDecoder::stEditingKey(uint8_t final, int count, int first) {
  constexpr struct {
    uint8_t final;
    int parameter;  // -1: none
    StKey key;
  } stKeys[] = {
      {'P', -1, {Named::Delete, false}}, {'h', 4, {Named::Insert, false}},  // Delete, Insert
      {'l', 4, {Named::Insert, false}},  {'L', -1, {Named::Insert, true}},  // Shift-, Ctrl-Insert
      {'J', -1, {Named::End, true}},     {'K', -1, {Named::End, false}},    // Ctrl-, Shift-End
      {'J', 2, {Named::Home, false}},    {'K', 2, {Named::Delete, false}},  // Shift-Home, -Delete
  };
  for (const auto& k : stKeys)
    if (k.final == final && (k.parameter < 0 ? count == 0 : count == 1 && first == k.parameter))
      return k.key;
  return std::nullopt;
}

KeyDecoder::Named KeyDecoder::tildeKey(int number, Modifiers& modifiers) const {
  switch (number) {
    case 1:
    case 7:
      return Named::Home;
    case 2:
      return Named::Insert;
    case 3:
      return Named::Delete;
    case 4:
    case 8:
      return Named::End;
    case 5:
      return Named::PageUp;
    case 6:
      return Named::PageDown;
    case 11:
      return Named::F1;
    case 12:
      return Named::F2;
    case 13:
      return Named::F3;
    case 14:
      return Named::F4;
    case 15:
      return Named::F5;
    case 17:
      return Named::F6;
    case 18:
      return Named::F7;
    case 19:
      return Named::F8;
    case 20:
      return Named::F9;
    case 21:
      return Named::F10;
    default:
      break;
  }
  // From 23 on: the shifted F keys of the Linux console and rxvt; F11 and F12 elsewhere.
  for (int i = 0; i < 10; ++i) {
    if (shiftedFunctionKeys_[i] == 0 || number != shiftedFunctionKeys_[i]) continue;
    modifiers.shift = true;
    return static_cast<Named>(static_cast<int>(Named::F1) + i);
  }
  return number == 23 ? Named::F11 : number == 24 ? Named::F12 : Named::None;
}

void KeyDecoder::namedKey(Named key, Modifiers m, PcKeys& keys) {
  if (key == Named::None) return;
  if (key >= Named::F1 && key <= Named::F10) {
    const int n = static_cast<int>(key) - static_cast<int>(Named::F1);
    // As the PC's BIOS does: Alt before Ctrl before Shift.
    const uint8_t base = m.alt ? AltF1Code : m.ctrl ? CtrlF1Code : m.shift ? ShiftF1Code : F1Code;
    keys.pushExtended(static_cast<uint8_t>(base + n));
    return;
  }
  if (key == Named::F11 || key == Named::F12) {
    const uint8_t base = m.alt     ? AltF11Code
                         : m.ctrl  ? CtrlF11Code
                         : m.shift ? ShiftF11Code
                                   : F11Code;
    keys.pushExtended(static_cast<uint8_t>(base + (key == Named::F12 ? 1 : 0)));
    return;
  }
  if (key == Named::BackTab) {
    keys.pushExtended(ShiftTabCode);
    return;
  }
  // Cursor keys: plain, with Ctrl, with Alt (as the enhanced PC keyboard gives them); Shift
  // leaves them as they are.
  struct CursorCodes {
    Named key;
    uint8_t plain, ctrl, alt;
  };
  constexpr CursorCodes cursorCodes[] = {
      {Named::Home, 71, 119, 151},   {Named::Up, 72, 141, 152},       {Named::PageUp, 73, 132, 153},
      {Named::Left, 75, 115, 155},   {Named::Right, 77, 116, 157},    {Named::End, 79, 117, 159},
      {Named::Down, 80, 145, 160},   {Named::PageDown, 81, 118, 161}, {Named::Insert, 82, 146, 162},
      {Named::Delete, 83, 147, 163},
  };
  for (const CursorCodes& c : cursorCodes)
    if (c.key == key) keys.pushExtended(m.alt ? c.alt : m.ctrl ? c.ctrl : c.plain);
}

void KeyDecoder::altCharacter(uint8_t c, PcKeys& keys) {
  if (isLetter(c)) {
    keys.pushExtended(AltLetterCodes[(c | 0x20) - 'a']);
  } else if (c >= '1' && c <= '9') {
    keys.pushExtended(static_cast<uint8_t>(AltOneCode + (c - '1')));
  } else {
    constexpr struct {
      uint8_t c, code;
    } others[] = {{'0', AltZeroCode},  {'-', AltMinusCode},  {'=', AltEqualsCode},
                  {',', AltCommaCode}, {'.', AltPeriodCode}, {'/', AltSlashCode}};
    for (const auto& other : others)
      if (other.c == c) keys.pushExtended(other.code);
  }
  // Alt with anything else gives no PC key.
}

// A character reported with its modifiers (CSI u, modifyOtherKeys, the application keypad).
void KeyDecoder::character(char32_t code, Modifiers m, PcKeys& keys) {
  if (m.alt) {
    if (code < 0x80) altCharacter(static_cast<uint8_t>(code), keys);
    return;
  }
  if (m.ctrl) {
    if (code == '\r') {
      keys.push('\n');  // Ctrl-Enter is Ctrl-J, as on the PC
    } else if (code < 0x20) {
      keys.push(static_cast<uint8_t>(code));
    } else if (code < 0x80 && isLetter(static_cast<uint8_t>(code))) {
      keys.push(static_cast<uint8_t>(code & 0x1F));
    } else if (code == '@' || code == '2' || code == ' ') {
      keys.pushExtended(CtrlTwoCode);
    } else if (code == '[' || code == '\\' || code == ']' || code == '^' || code == '_') {
      keys.push(static_cast<uint8_t>(code & 0x1F));
    } else if (code == 0x7F) {
      keys.push(0x08);
    }
    return;
  }
  if (code == '\t' && m.shift) {
    keys.pushExtended(ShiftTabCode);
  } else if (code == Esc) {
    keys.push(Esc);
  } else if (code < 0x80) {
    asciiKey(static_cast<uint8_t>(code), keys);
  } else if (const std::optional<uint8_t> b = cp437FromUnicode(code)) {
    keys.push(*b);
  }
}

void KeyDecoder::utf8Byte(uint8_t byte, PcKeys& keys) {
  if ((byte & 0xC0) != 0x80) {
    // Not a continuation: a lone lead byte was Alt sent as the 8th bit; a cut-off character is
    // dropped.
    if (continuationBytes_ == utf8Length_ - 1) altCharacter(utf8Lead_ & 0x7F, keys);
    state_ = State::Ground;
    ground(byte, keys);
    return;
  }
  codePoint_ = (codePoint_ << 6) | (byte & 0x3F);
  if (--continuationBytes_ > 0) return;
  state_ = State::Ground;
  const char32_t smallest = utf8Length_ == 2 ? 0x80 : utf8Length_ == 3 ? 0x800 : 0x10000;
  if (codePoint_ < smallest || codePoint_ > 0x10FFFF ||
      (codePoint_ >= 0xD800 && codePoint_ <= 0xDFFF))
    return;
  if (const std::optional<uint8_t> b = cp437FromUnicode(codePoint_)) keys.push(*b);
  if (codePoint_ >= 0x80 && codePoint_ <= 0xFF) {
    const auto key = static_cast<uint8_t>(codePoint_ & 0x7F);
    if (isLetter(key) || key == '-' || key == '=') keys.setMetaFormOf(key);
  }
}

}  // namespace koru
