/*
 * Asks the Linux console driver which string each of ten function keys sends with Shift held, then
 * reduces each string to the number between ESC [ and ~. The first ioctl that fails ends the whole
 * read, so a caller gets a complete set or none.
 */
#include "platform/console_keymap.h"

#include <linux/kd.h>
#include <linux/keyboard.h>
#include <sys/ioctl.h>

#include <string_view>

namespace koru {
namespace {

constexpr unsigned char F1KeyCode = 59;  // F1 to F10 are key codes 59 to 68

// n for the string ESC [n~, 0 for any other.
int tildeNumberOf(std::string_view sent) {
  // The size limits leave one to three digits, so n stays below 1000: ESC [25~ is five bytes and
  // gives 25.
  if (!sent.starts_with("\x1b[") || !sent.ends_with('~') || sent.size() < 4 || sent.size() > 6)
    return 0;
  int n = 0;
  for (char c : sent.substr(2, sent.size() - 3)) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}

}  // namespace

ShiftedFunctionKeys shiftedFunctionKeysOf(const std::array<std::string, 10>& sent) {
  ShiftedFunctionKeys keys{};
  for (std::size_t i = 0; i < sent.size(); ++i) keys[i] = tildeNumberOf(sent[i]);
  return keys;
}

std::optional<ShiftedFunctionKeys> consoleShiftedFunctionKeys(int fd) {
  char keyboardType = 0;
  if (ioctl(fd, KDGKBTYPE, &keyboardType) != 0) return std::nullopt;
  std::array<std::string, 10> sent;
  for (std::size_t i = 0; i < sent.size(); ++i) {
    kbentry entry{};
    entry.kb_table = K_SHIFTTAB;
    entry.kb_index = static_cast<unsigned char>(F1KeyCode + i);
    if (ioctl(fd, KDGKBENT, &entry) != 0) return std::nullopt;
    // The string stays empty here, which shiftedFunctionKeysOf turns into 0.
    if (KTYP(entry.kb_value) != KT_FN) continue;  // a key that sends no string
    kbsentry function{};
    function.kb_func = static_cast<unsigned char>(KVAL(entry.kb_value));
    if (ioctl(fd, KDGKBSENT, &function) != 0) return std::nullopt;
    // Guarantees a terminator, since the assignment below reads up to the first 0.
    function.kb_string[sizeof function.kb_string - 1] = 0;
    sent[i] = reinterpret_cast<const char*>(function.kb_string);
  }
  return shiftedFunctionKeysOf(sent);
}

}  // namespace koru
