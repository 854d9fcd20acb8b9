/*
 * Checks how the strings a console sends for ten shifted F keys become the numbers a KeyDecoder
 * reads them by. Fixed tables are converted first, then a descriptor is queried directly. The last
 * test sends each number found back through a decoder, so the two sides must agree.
 */
#include "platform/console_keymap.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

namespace koru {
namespace {

TEST(ConsoleKeymap, ReadsTheShiftedFunctionKeysFromTheStringsTheySend) {
  const std::array<std::string, 10> kernel = {"\x1b[23~", "\x1b[24~", "\x1b[25~", "\x1b[26~",
                                              "\x1b[28~", "\x1b[29~", "\x1b[31~", "\x1b[32~",
                                              "\x1b[33~", "\x1b[34~"};
  EXPECT_EQ(shiftedFunctionKeysOf(kernel), RxvtShiftedFunctionKeys);
  const std::array<std::string, 10> debian = {"\x1b[25~", "\x1b[26~", "\x1b[28~", "\x1b[29~",
                                              "\x1b[31~", "\x1b[32~", "\x1b[33~", "\x1b[34~",
                                              "",         ""};
  EXPECT_EQ(shiftedFunctionKeysOf(debian), DebianConsoleShiftedFunctionKeys);
  // Strings no key decoding knows send no F key.
  const std::array<std::string, 10> odd = {"\x1b[[A", "x", "\x1b[~", "\x1b[2a~", "\x1b[1234567~"};
  EXPECT_EQ(shiftedFunctionKeysOf(odd), ShiftedFunctionKeys{});
}

TEST(ConsoleKeymap, IsReadOnlyFromAVirtualConsole) {
  const int pty = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(pty, 0);
  // A pseudoterminal is a terminal but has no console keymap, so the result must be empty.
  EXPECT_FALSE(consoleShiftedFunctionKeys(pty));
  close(pty);
}

// This machine's console, where the test may open it: every shifted F key it sends a sequence for
// is read as itself.
TEST(ConsoleKeymap, ReadsTheKeymapOfThisMachinesConsole) {
  const int console = open("/dev/tty0", O_RDONLY | O_NOCTTY);
  if (console < 0) GTEST_SKIP() << "no virtual console to read";
  const std::optional<ShiftedFunctionKeys> keys = consoleShiftedFunctionKeys(console);
  // Closed before the assertion, which returns from the test when it fails.
  close(console);
  ASSERT_TRUE(keys);
  KeyDecoder decoder(KeyDialect::LinuxConsole);
  // Without this the decoder would assume the keymap Debian loads.
  decoder.setShiftedFunctionKeys(*keys);
  for (int i = 0; i < 10; ++i) {
    // 0 marks a key without a sequence to try.
    if ((*keys)[i] == 0) continue;
    std::vector<uint8_t> got;
    for (char c : "\x1b[" + std::to_string((*keys)[i]) + "~")
      for (uint8_t b : decoder.feed(static_cast<uint8_t>(c))) got.push_back(b);
    // An extended key is 0, then its scan code: i = 9 gives 93, Shift-F10.
    EXPECT_EQ(got, (std::vector<uint8_t>{0, static_cast<uint8_t>(84 + i)})) << "Shift-F" << i + 1;
  }
}

}  // namespace
}  // namespace koru
