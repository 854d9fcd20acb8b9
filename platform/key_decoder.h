#pragma once
// Turns the bytes a terminal sends for key presses into the keys of a PC keyboard: a character,
// or 0 followed by the scan code of a function, Alt, Ctrl or cursor key.
//
// No I/O: bytes go in with feed(); when a sequence has been started and nothing more came for
// EscapeTimeoutMs, the caller says so with timeout(), which tells a lone Esc from the start of a
// sequence. Sequences that mean no PC key are dropped whole, never typed.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace koru {

// Where the terminals disagree: ESC [23~ and ESC [24~ are Shift-F1 and Shift-F2 in rxvt and with
// the Linux kernel's own keymap (which send ESC [25~ to ESC [34~ for Shift-F3 to Shift-F10), F11
// and F12 on xterm and its kin, tmux and screen, and with the console keymap Debian loads.
enum class KeyDialect { Xterm, LinuxConsole, Rxvt };

// The dialect of a terminal by its TERM value.
KeyDialect keyDialectFor(std::string_view term);

// The number n of the ESC [n~ that Shift-F1 to Shift-F10 send; 0 for a key that sends none.
using ShiftedFunctionKeys = std::array<int, 10>;
// rxvt, and the Linux console with the kernel's own keymap: F11 to F20.
inline constexpr ShiftedFunctionKeys RxvtShiftedFunctionKeys = {23, 24, 25, 26, 28,
                                                                29, 31, 32, 33, 34};
// The Linux console with the keymap of Debian's console-setup and kbd: F13 to F22, of which F21
// and F22 send nothing.
inline constexpr ShiftedFunctionKeys DebianConsoleShiftedFunctionKeys = {25, 26, 28, 29, 31,
                                                                         32, 33, 34, 0,  0};

// The PC key bytes that one call produces (a handful at most), or what it tells of a bracketed
// paste: that one begins, some of its bytes (as the terminal sent them, none of them keys), or
// that it ends.
class PcKeys {
 public:
  enum class Kind : uint8_t { Keys, PasteBegins, Pasted, PasteEnds };

  void push(uint8_t byte) { bytes_[size_++] = byte; }
  void pushPasted(uint8_t byte) {
    kind_ = Kind::Pasted;
    push(byte);
  }
  void setKind(Kind kind) { kind_ = kind; }
  Kind kind() const { return kind_; }
  // The ASCII key with an Alt command (a letter, minus, =) whose Meta form the character typed is:
  // the key with the 8th bit set, as Latin-1 (ó for s), as xterm sends Alt by default; 0 for
  // none.
  void setMetaFormOf(uint8_t key) { metaFormOf_ = key; }
  uint8_t metaFormOf() const { return metaFormOf_; }
  void pushExtended(uint8_t scanCode) {
    push(0);
    push(scanCode);
  }
  const uint8_t* begin() const { return bytes_.data(); }
  const uint8_t* end() const { return bytes_.data() + size_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

 private:
  std::array<uint8_t, 8> bytes_{};
  std::size_t size_ = 0;
  Kind kind_ = Kind::Keys;
  uint8_t metaFormOf_ = 0;
};

class KeyDecoder {
 public:
  // tmux waits 10 ms and libtermkey 50 ms; a sequence's bytes come in one write, a person's next
  // key after Esc comes much later.
  static constexpr int EscapeTimeoutMs = 25;

  explicit KeyDecoder(KeyDialect dialect = KeyDialect::Xterm);

  // What the shifted function keys send, where the dialect's own layout is not the terminal's:
  // a Linux console's keymap, read from the console.
  void setShiftedFunctionKeys(const ShiftedFunctionKeys& keys) { shiftedFunctionKeys_ = keys; }

  PcKeys feed(uint8_t byte);
  // Nothing came for EscapeTimeoutMs: ends what was started (a lone Esc, an Alt key sent with
  // the 8th bit) or drops it (a cut-off sequence).
  PcKeys timeout();
  // True while bytes wait for more (then the caller must call timeout() after the wait). Inside a
  // paste only what may be the start of its end waits.
  bool pending() const {
    return state_ == State::Paste ? pasteEndMatched_ > 0 : state_ != State::Ground;
  }

 private:
  enum class State { Ground, Escape, Csi, LinuxFunctionKey, Ss3, Utf8, Paste };
  // The keys a terminal names, before the modifiers make them PC keys.
  // clang-format off
  enum class Named { None, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, Up, Down, Left,
                     Right, Home, End, Insert, Delete, PageUp, PageDown, BackTab };
  // clang-format on

  struct Modifiers {
    bool shift = false, alt = false, ctrl = false;
  };
  struct StKey {
    Named key;
    bool ctrl;
  };

  void ground(uint8_t byte, PcKeys& keys);
  void escape(uint8_t byte, PcKeys& keys);
  void sequenceByte(uint8_t byte, PcKeys& keys);
  void utf8Byte(uint8_t byte, PcKeys& keys);
  void pasteByte(uint8_t byte, PcKeys& keys);
  // The bytes of a paste's end marker seen so far turn out to be text.
  void releasePasteEnd(PcKeys& keys);
  void finishCsi(uint8_t final, PcKeys& keys);
  void finishSs3(uint8_t final, PcKeys& keys);
  // An interrupted sequence is dropped and the byte read afresh.
  void abandon(uint8_t byte, PcKeys& keys);

  static void namedKey(Named key, Modifiers modifiers, PcKeys& keys);
  static void character(char32_t code, Modifiers modifiers, PcKeys& keys);
  static void asciiKey(uint8_t byte, PcKeys& keys);
  static void altCharacter(uint8_t c, PcKeys& keys);
  static void addModifiers(int parameter, Modifiers& modifiers);
  Named tildeKey(int number, Modifiers& modifiers) const;
  static Named finalKey(uint8_t final);
  static std::optional<StKey> stEditingKey(uint8_t final, int count, int first);

  ShiftedFunctionKeys shiftedFunctionKeys_{};  // none: xterm's F11 and F12 stay
  State state_ = State::Ground;
  bool escapePrefix_ = false;  // an ESC came before this sequence: Alt
  std::string parameters_;     // of the sequence being read
  bool overlong_ = false;      // more parameter bytes than any key sends
  char32_t codePoint_ = 0;     // of the UTF-8 character being read
  int continuationBytes_ = 0;  // still to come
  int utf8Length_ = 0;
  uint8_t utf8Lead_ = 0;
  std::size_t pasteEndMatched_ = 0;  // bytes of ESC [201~ seen inside a paste
};

}  // namespace koru
