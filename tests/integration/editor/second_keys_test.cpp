// The second keys: what the Linux console sends reaches every command, and a second key does
// what its first key does.

#include "editor/second_keys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/dispatcher.h"
#include "platform/key_decoder.h"
#include "tests/support/session.h"

namespace koru::test {
namespace {

// What the Linux console sends for every key that gives a sequence, with a keymap whose shifted
// function keys send `shifted`: Ctrl with a function key sends the plain key, Alt with one
// switches consoles, Ctrl with a cursor key sends the plain cursor key, Shift-Tab sends Tab; Alt
// with a letter, a digit, minus, =, comma, period or slash sends ESC and the character. The
// cursor keys come as ESC [ or, in the cursor-key mode KORU sets, as ESC O.
std::vector<std::string> linuxConsoleSequences(const ShiftedFunctionKeys& shifted) {
  // clang-format off
  std::vector<std::string> sent = {
      "\x1b[[A", "\x1b[[B", "\x1b[[C", "\x1b[[D", "\x1b[[E",       // F1 to F5
      "\x1b[17~", "\x1b[18~", "\x1b[19~", "\x1b[20~", "\x1b[21~",  // F6 to F10
      "\x1b[23~", "\x1b[24~",                                     // F11, F12
      "\x1b[A", "\x1b[B", "\x1b[C", "\x1b[D", "\x1bOA", "\x1bOB", "\x1bOC", "\x1bOD",
      "\x1b[1~", "\x1b[2~", "\x1b[3~", "\x1b[4~", "\x1b[5~", "\x1b[6~",  // Home to PgDn (1 to 6)
      "\x1b-", "\x1b=", "\x1b,", "\x1b.", "\x1b/",
  };
  // clang-format on
  for (int n : shifted)
    if (n != 0) sent.push_back("\x1b[" + std::to_string(n) + "~");
  for (char c = 'a'; c <= 'z'; ++c) sent.push_back(std::string("\x1b") + c);
  for (char c = '0'; c <= '9'; ++c) sent.push_back(std::string("\x1b") + c);
  return sent;
}

std::vector<uint8_t> decodeLinux(const std::string& sent, const ShiftedFunctionKeys& shifted) {
  KeyDecoder decoder(KeyDialect::LinuxConsole);
  decoder.setShiftedFunctionKeys(shifted);
  std::vector<uint8_t> keys;
  for (char c : sent)
    for (uint8_t b : decoder.feed(static_cast<uint8_t>(c))) keys.push_back(b);
  for (uint8_t b : decoder.timeout()) keys.push_back(b);
  return keys;
}

// The Ctrl and Alt function keys that share their command with an Alt letter.
constexpr SecondKey SharedCommands[] = {{17, 95},  {48, 96},  {49, 97},  {34, 106},
                                        {20, 107}, {46, 111}, {23, 112}, {24, 113}};

// The Alt letters that share their command with a shifted function key.
constexpr SecondKey SharedWithShiftedKeys[] = {{32, 85}, {33, 86}, {25, 90},
                                               {50, 91}, {19, 92}, {31, 93}};

// With the kernel's own keymap and with the one Debian loads.
TEST(SecondKeys, TheLinuxConsoleReachesEveryCommand) {
  for (const ShiftedFunctionKeys& shifted :
       {RxvtShiftedFunctionKeys, DebianConsoleShiftedFunctionKeys}) {
    SCOPED_TRACE(shifted[0]);
    std::set<int> reached;
    for (const std::string& sent : linuxConsoleSequences(shifted)) {
      const std::vector<uint8_t> keys = decodeLinux(sent, shifted);
      ASSERT_EQ(keys.size(), 2u) << "no two-byte key for a sequence of the console";
      ASSERT_EQ(keys[0], 0);
      reached.insert(firstKeyOf(keys[1]));
    }
    for (const SecondKey& key : SharedCommands)
      if (reached.count(key.scanCode)) reached.insert(key.firstCode);
    for (const SecondKey& key : SharedWithShiftedKeys)
      if (reached.count(key.scanCode)) reached.insert(key.firstCode);
    for (int code = 1; code < 256; ++code) {
      if (code == PasteScanCode || !hasCommand(static_cast<uint8_t>(code))) continue;
      EXPECT_TRUE(reached.count(code))
          << "no key of the Linux console runs the command of " << code;
    }
  }
}

// A console whose keymap KORU cannot read (TERM=linux over ssh) may send a shifted function key
// as another, and xfce4-terminal keeps F1: each of their commands has an Alt key as well.
TEST(SecondKeys, TheShiftedFunctionKeysAndF1HaveAnAltKey) {
  std::set<int> withAltKey;
  for (const SecondKey& key : SecondKeys) withAltKey.insert(key.firstCode);
  for (const SecondKey& key : SharedWithShiftedKeys) withAltKey.insert(key.firstCode);
  for (int code : {59, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93}) {
    if (!hasCommand(static_cast<uint8_t>(code))) continue;
    EXPECT_TRUE(withAltKey.count(code)) << "no Alt key runs the command of " << code;
  }
}

TEST(SecondKeys, AreKeysOfNoCommandOfTheirOwn) {
  std::set<int> seen;
  for (const SecondKey& key : SecondKeys) {
    EXPECT_FALSE(hasCommand(key.scanCode)) << int(key.scanCode);
    EXPECT_TRUE(hasCommand(key.firstCode)) << int(key.firstCode);
    EXPECT_TRUE(seen.insert(key.scanCode).second) << int(key.scanCode);
  }
}

// Three sequences with small letters, digits and blanks, the cursor on page 2 inside a line.
void setUp(EditorSession& session) {
  std::string residues;
  while (residues.size() < 1500) residues += "acG t1Ca";
  for (int slot = 1; slot <= 3; ++slot) session.setResidues(slot, residues);
  session.press({PgDn, Down, Down, Down, Down, Right, Right, Right, Right, Right});
}

// Runs one key; a command that asks stops where it waits for the answer.
void pressUntilItWaits(EditorSession& session, uint8_t scanCode) {
  session.keyboard.pushExtended(scanCode);
  try {
    session.press({});
  } catch (const ScriptExhausted&) {
  }
}

struct Seen {
  std::string screen;
  int column, row;
  std::vector<std::string> residues;
  bool operator==(const Seen&) const = default;
};

Seen seen(EditorSession& session) {
  std::vector<std::string> residues;
  for (int slot = 1; slot <= session.editor.table.count; ++slot)
    residues.push_back(session.residues(slot));
  return {session.screen(), session.editor.console.screenCursorColumn(),
          session.editor.console.screenCursorRow(), residues};
}

TEST(SecondKeys, DoWhatTheirFirstKeysDo) {
  EditorSession untouched;
  setUp(untouched);
  std::vector<SecondKey> pairs(std::begin(SecondKeys), std::end(SecondKeys));
  pairs.insert(pairs.end(), std::begin(SharedCommands), std::end(SharedCommands));
  pairs.insert(pairs.end(), std::begin(SharedWithShiftedKeys), std::end(SharedWithShiftedKeys));
  for (const SecondKey& key : pairs) {
    SCOPED_TRACE(testing::Message() << "scan code " << int(key.scanCode));
    EditorSession first, second;
    setUp(first);
    setUp(second);
    pressUntilItWaits(first, key.firstCode);
    pressUntilItWaits(second, key.scanCode);
    EXPECT_EQ(seen(second), seen(first));
    EXPECT_FALSE(seen(second) == seen(untouched));
  }
}

// In a block being marked, Alt-6 marks ten residues as Ctrl-Right does.
TEST(SecondKeys, WorkWhileABlockIsMarked) {
  EditorSession session;
  session.setResidues(1, std::string(40, 'A'));
  session.keyboard.pushExtended(65);   // F7
  session.keyboard.pushExtended(125);  // Alt-6
  session.press({"c"});
  EXPECT_EQ(session.editor.block.blockLength, 10);
}

}  // namespace
}  // namespace koru::test
