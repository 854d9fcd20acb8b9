#pragma once
// What a Linux virtual console's keymap makes the shifted function keys send. The kernel's own
// keymap gives Shift-F1 the string of F11 (ESC [23~); the one Debian's console-setup and kbd
// load gives it that of F13 (ESC [25~), and so on.

#include <array>
#include <optional>
#include <string>

#include "platform/key_decoder.h"

namespace koru {

// The strings that Shift-F1 to Shift-F10 send, as a keymap holds them ("" for a key that sends
// none), read into the number of each ESC [n~ (0 for any other string).
ShiftedFunctionKeys shiftedFunctionKeysOf(const std::array<std::string, 10>& sent);

// The shifted function keys of the virtual console `fd` is, read from its keymap; nothing when
// `fd` is no virtual console or its keymap cannot be read.
std::optional<ShiftedFunctionKeys> consoleShiftedFunctionKeys(int fd);

}  // namespace koru
