#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace koru {
namespace {

using Bytes = std::vector<uint8_t>;

// Feeds what the terminal sent in one go, then lets the escape timeout pass; the keys only.
Bytes decode(KeyDecoder decoder, std::string_view sent) {
  Bytes keys;
  auto take = [&](const PcKeys& pc) {
    if (pc.kind() == PcKeys::Kind::Keys) keys.insert(keys.end(), pc.begin(), pc.end());
  };
  for (char c : sent) take(decoder.feed(static_cast<uint8_t>(c)));
  take(decoder.timeout());
  EXPECT_FALSE(decoder.pending());
  return keys;
}

Bytes decode(KeyDialect dialect, std::string_view sent) {
  return decode(KeyDecoder(dialect), sent);
}

Bytes pc(uint8_t scanCode) {
  return {0, scanCode};
}

struct Case {
  const char* what;
  KeyDialect dialect;
  // A std::string rather than a C string, because the Ctrl-@ row sends a zero byte, which would
  // end a C string at once.
  std::string sent;
  Bytes expected;
};

constexpr KeyDialect X = KeyDialect::Xterm, L = KeyDialect::LinuxConsole, R = KeyDialect::Rxvt;

class RealSequences : public testing::TestWithParam<Case> {};

TEST_P(RealSequences, GiveThePcKey) {
  const Case& c = GetParam();
  // The description is printed because the suite names its tests only by their index in the table.
  EXPECT_EQ(decode(c.dialect, c.sent), c.expected) << c.what;
}

// A table of what terminals send: one case a cell, the escapes kept apart from what follows.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    KeyDecoder, RealSequences,
    testing::Values(
        // xterm and its kin (VTE, Konsole, kitty, Alacritty); tmux and screen send the same.
        Case{"F1 (SS3)", X, "\x1bOP", pc(59)}, Case{"F4 (SS3)", X, "\x1bOS", pc(62)},
        Case{"F5", X, "\x1b[15~", pc(63)}, Case{"F6", X, "\x1b[17~", pc(64)},
        Case{"F10", X, "\x1b[21~", pc(68)}, Case{"F11", X, "\x1b[23~", pc(133)},
        Case{"F12", X, "\x1b[24~", pc(134)}, Case{"Shift-F1", X, "\x1b[1;2P", pc(84)},
        Case{"Shift-F4 (tmux S-F4)", X, "\x1b[1;2S", pc(87)},
        Case{"Shift-F5", X, "\x1b[15;2~", pc(88)}, Case{"Shift-F10", X, "\x1b[21;2~", pc(93)},
        Case{"Ctrl-F2", X, "\x1b[1;5Q", pc(95)}, Case{"Ctrl-F5 (tmux C-F5)", X, "\x1b[15;5~", pc(98)},
        Case{"Ctrl-F10", X, "\x1b[21;5~", pc(103)}, Case{"Alt-F1 (tmux M-F1)", X, "\x1b[1;3P", pc(104)},
        Case{"Alt-F2", X, "\x1b[1;3Q", pc(105)}, Case{"Alt-F5", X, "\x1b[15;3~", pc(108)},
        Case{"Meta-F7 counts as Alt", X, "\x1b[18;9~", pc(110)},
        Case{"Ctrl-Alt-F3: Alt first", X, "\x1b[1;7R", pc(106)},
        Case{"Ctrl-Shift-F6: Ctrl first", X, "\x1b[17;6~", pc(99)},
        Case{"Shift-F1 of old xterm and Konsole", X, "\x1bO2P", pc(84)},
        Case{"Up", X, "\x1b[A", pc(72)}, Case{"Down", X, "\x1b[B", pc(80)},
        Case{"Right", X, "\x1b[C", pc(77)}, Case{"Left", X, "\x1b[D", pc(75)},
        Case{"Up in cursor-key mode", X, "\x1bOA", pc(72)},
        Case{"Home", X, "\x1b[H", pc(71)}, Case{"End", X, "\x1b[F", pc(79)},
        Case{"Home (SS3)", X, "\x1bOH", pc(71)}, Case{"End (SS3)", X, "\x1bOF", pc(79)},
        Case{"Home (tmux)", X, "\x1b[1~", pc(71)}, Case{"End (tmux)", X, "\x1b[4~", pc(79)},
        Case{"Ins", X, "\x1b[2~", pc(82)}, Case{"Del", X, "\x1b[3~", pc(83)},
        Case{"PgUp", X, "\x1b[5~", pc(73)}, Case{"PgDn", X, "\x1b[6~", pc(81)},
        Case{"Ctrl-Left", X, "\x1b[1;5D", pc(115)},
        Case{"Ctrl-Right (tmux C-Right)", X, "\x1b[1;5C", pc(116)},
        Case{"Ctrl-End", X, "\x1b[1;5F", pc(117)}, Case{"Ctrl-Home", X, "\x1b[1;5H", pc(119)},
        Case{"Ctrl-PgDn", X, "\x1b[6;5~", pc(118)}, Case{"Ctrl-PgUp", X, "\x1b[5;5~", pc(132)},
        Case{"Shift-Right is Right", X, "\x1b[1;2C", pc(77)},
        Case{"Alt-Up has no key of the table", X, "\x1b[1;3A", pc(152)},
        Case{"Shift-Tab (tmux BTab)", X, "\x1b[Z", pc(15)},
        // Alt as an ESC prefix (tmux M-c) and as the 8th bit.
        Case{"Alt-c", X, "\x1b" "c", pc(46)}, Case{"Alt-C is Alt-c", X, "\x1b" "C", pc(46)},
        Case{"Alt-q", X, "\x1bq", pc(16)}, Case{"Alt-m", X, "\x1bm", pc(50)},
        Case{"Alt-z", X, "\x1bz", pc(44)}, Case{"Alt-l", X, "\x1bl", pc(38)},
        Case{"Alt-1", X, "\x1b" "1", pc(120)}, Case{"Alt-9", X, "\x1b" "9", pc(128)},
        Case{"Alt-0", X, "\x1b" "0", pc(129)}, Case{"Alt-minus", X, "\x1b-", pc(130)},
        Case{"Alt-=", X, "\x1b=", pc(131)},
        Case{"Alt-O alone (ESC O, then nothing)", X, "\x1bO", pc(24)},
        Case{"Alt-e as the 8th bit", X, "\xe5", pc(18)},
        Case{"Alt-A as the 8th bit (no UTF-8 lead)", X, "\xc1", pc(30)},
        Case{"Alt-minus as the 8th bit", X, "\xad", pc(130)},
        Case{"Alt-d as the 8th bit, then a", X, "\xe4" "a", Bytes{0, 32, 'a'}},
        Case{"Alt-F1 as ESC + F1 (old tmux, screen)", X, "\x1b\x1bOP", pc(104)},
        Case{"Alt-F5 as ESC + F5", X, "\x1b\x1b[15~", pc(108)},
        Case{"Alt-comma", X, "\x1b,", pc(51)}, Case{"Alt-period", X, "\x1b.", pc(52)},
        Case{"Alt-slash", X, "\x1b/", pc(53)},
        Case{"Alt with a semicolon gives nothing", X, "\x1b;", Bytes{}},
        // The Linux console.
        Case{"F1 (Linux)", L, "\x1b[[A", pc(59)}, Case{"F5 (Linux)", L, "\x1b[[E", pc(63)},
        Case{"F6 (Linux)", L, "\x1b[17~", pc(64)},
        Case{"Home (Linux)", L, "\x1b[1~", pc(71)}, Case{"End (Linux)", L, "\x1b[4~", pc(79)},
        // rxvt.
        Case{"F1 (rxvt)", R, "\x1b[11~", pc(59)}, Case{"F4 (rxvt)", R, "\x1b[14~", pc(62)},
        Case{"Shift-F1 (rxvt)", R, "\x1b[23~", pc(84)},
        Case{"Shift-F4 (rxvt)", R, "\x1b[26~", pc(87)},
        Case{"Ctrl-F1 (rxvt)", R, "\x1b[11^", pc(94)},
        Case{"Ctrl-F5 (rxvt)", R, "\x1b[15^", pc(98)},
        Case{"Ctrl-Shift-F1 (rxvt)", R, "\x1b[23^", pc(94)},
        Case{"Shift-F11 (rxvt)", R, "\x1b[23$", pc(84)},
        Case{"Home (rxvt)", R, "\x1b[7~", pc(71)}, Case{"End (rxvt)", R, "\x1b[8~", pc(79)},
        Case{"Ctrl-Home (rxvt)", R, "\x1b[7^", pc(119)},
        Case{"Ctrl-End (rxvt)", R, "\x1b[8^", pc(117)},
        Case{"Ctrl-PgUp (rxvt)", R, "\x1b[5^", pc(132)},
        Case{"Shift-Ins (rxvt)", R, "\x1b[2$", pc(82)},
        Case{"Ctrl-Right (rxvt)", R, "\x1bOc", pc(116)},
        Case{"Ctrl-Left (rxvt)", R, "\x1bOd", pc(115)},
        Case{"Shift-Up (rxvt)", R, "\x1b[a", pc(72)},
        // Characters.
        Case{"letters", X, "acgt", Bytes{'a', 'c', 'g', 't'}},
        Case{"Enter stays 13", X, "\r", Bytes{13}}, Case{"Ctrl-J stays 10", X, "\n", Bytes{10}},
        Case{"Backspace 127", X, "\x7f", Bytes{8}}, Case{"Backspace 8", X, "\b", Bytes{8}},
        Case{"Ctrl-C, Ctrl-S, Ctrl-Z are bytes", X, "\x03\x13\x1a", Bytes{3, 19, 26}},
        Case{"Ctrl-@ is the PC's Ctrl-2", X, std::string(1, '\0'), pc(3)},
        Case{"Esc alone", X, "\x1b", Bytes{27}},
        Case{"Esc Esc", X, "\x1b\x1b", Bytes{27, 27}},
        Case{"Esc Esc then Alt-c", X, "\x1b\x1b" "c", Bytes{27, 0, 46}},
        Case{"UTF-8 with a glyph of the code page", X, "\xc3\xa9", Bytes{0x82}},
        Case{"UTF-8 box drawing", X, "\xe2\x94\x80", Bytes{0xC4}},
        Case{"UTF-8 half block", X, "\xe2\x96\x90", Bytes{0xDE}},
        Case{"UTF-8 without a glyph is dropped", X, "\xe2\x82\xac" "A", Bytes{'A'}},
        Case{"a smiley does not become Ctrl-A", X, "\xe2\x98\xba", Bytes{}},
        Case{"overlong UTF-8 is dropped", X, "\xe0\x81\x81", Bytes{}},
        Case{"a cut-off character is dropped", X, "\xe2\x94" "A", Bytes{'A'}},
        Case{"a 4-byte character is dropped", X, "\xf0\x9f\x98\x80" "x", Bytes{'x'}},
        // Keys reported as characters with modifiers.
        Case{"Alt-c (CSI u)", X, "\x1b[99;3u", pc(46)},
        Case{"Ctrl-a (CSI u)", X, "\x1b[97;5u", Bytes{1}},
        Case{"Ctrl-Enter (modifyOtherKeys)", X, "\x1b[27;5;13~", Bytes{10}},
        Case{"Shift-Tab (modifyOtherKeys)", X, "\x1b[27;2;9~", pc(15)},
        Case{"a character code 0 is no key, and no lone 0", X, "\x1b[27;5;0~" "j", Bytes{'j'}},
        Case{"an unmodified code 0 is no key either", X, "\x1b[27;1;0~" "U", Bytes{'U'}},
        Case{"a kitty function key code is dropped", X, "\x1b[57399u", Bytes{}},
        Case{"keypad Enter in application mode", X, "\x1bOM", Bytes{13}},
        Case{"keypad * in application mode", X, "\x1bOj", Bytes{'*'}},
        Case{"keypad / in application mode", X, "\x1bOo", Bytes{'/'}},
        // The keypad's digits and point in application mode, as the keys they are with Num Lock
        // off: st sends its cursor keys so, mlterm every key.
        Case{"keypad Up of st", X, "\x1bOx", pc(72)}, Case{"keypad Down of st", X, "\x1bOr", pc(80)},
        Case{"keypad Left of st", X, "\x1bOt", pc(75)},
        Case{"keypad Right of st", X, "\x1bOv", pc(77)},
        Case{"keypad Ins (0)", X, "\x1bOp", pc(82)}, Case{"keypad End (1)", X, "\x1bOq", pc(79)},
        Case{"keypad PgDn (3)", X, "\x1bOs", pc(81)}, Case{"keypad Home (7)", X, "\x1bOw", pc(71)},
        Case{"keypad PgUp (9)", X, "\x1bOy", pc(73)}, Case{"keypad Del (.)", X, "\x1bOn", pc(83)},
        Case{"keypad 5 is no key", X, "\x1bOu" "g", Bytes{'g'}},
        Case{"Ctrl with keypad Left (mlterm)", X, "\x1bO5t", pc(115)},
        // st outside the application keypad.
        Case{"Insert of st", X, "\x1b[4h", pc(82)}, Case{"Shift-Insert of st", X, "\x1b[4l", pc(82)},
        Case{"Ctrl-Insert of st", X, "\x1b[L", pc(146)},
        Case{"Ctrl-End of st", X, "\x1b[J", pc(117)}, Case{"Shift-End of st", X, "\x1b[K", pc(79)},
        Case{"Shift-Home of st", X, "\x1b[2J", pc(71)},
        Case{"Shift-Delete of st", X, "\x1b[2K", pc(83)},
        // What means no key is dropped whole, and what follows it is read as usual.
        Case{"unknown CSI", X, "\x1b[99~x", Bytes{'x'}},
        Case{"F13 on xterm", X, "\x1b[25~x", Bytes{'x'}},
        Case{"focus report", X, "\x1b[I", Bytes{}},
        Case{"SGR mouse report", X, "\x1b[<0;12;5M" "a", Bytes{'a'}},
        Case{"cursor position report", X, "\x1b[?12;5R", Bytes{}},
        Case{"overlong parameters", X, "\x1b[1;1;1;1;1;1;1;1;1;1;1;1;1;1~z", Bytes{'z'}},
        Case{"a paste gives no keys", X, "\x1b[200~AC\r\x1bq\x1b[201~x", Bytes{'x'}},
        Case{"a paste's end alone", X, "\x1b[201~x", Bytes{'x'}},
        Case{"Delete of st outside the application keypad", X, "\x1b[P", pc(83)},
        Case{"unknown SS3", X, "\x1bOz" "g", Bytes{'g'}},
        Case{"unknown Linux F key", L, "\x1b[[Z" "g", Bytes{'g'}},
        Case{"a sequence cut by Esc", X, "\x1b[1;\x1b[A", pc(72)},
        Case{"a sequence cut by a control byte", X, "\x1b[1\r", Bytes{13}},
        Case{"a cut-off sequence at the timeout", X, "\x1b[15", Bytes{}},
        Case{"Alt-[ gives nothing", X, "\x1b[", Bytes{}}));
// clang-format on

// The Linux console's shifted F keys as its keymap has them. The one Debian loads, which a console
// elsewhere (TERM=linux over ssh) is taken to have, sends F13 to F20 for Shift-F1 to Shift-F8,
// and F11 and F12 as xterm does; the kernel's own, read from the console, F11 to F20.
TEST(KeyDecoder, ReadsTheShiftedFunctionKeysAsTheConsolesKeymapHasThem) {
  KeyDecoder kernelKeymap(KeyDialect::LinuxConsole);
  kernelKeymap.setShiftedFunctionKeys(RxvtShiftedFunctionKeys);
  struct LayoutCase {
    const char* what;
    KeyDecoder decoder;
    std::string sent;
    Bytes expected;
  };
  const KeyDecoder debianKeymap(KeyDialect::LinuxConsole);
  const LayoutCase cases[] = {
      {"Shift-F1", debianKeymap, "\x1b[25~", pc(84)},
      {"Shift-F2, delete and not duplicate", debianKeymap, "\x1b[26~", pc(85)},
      {"Shift-F3", debianKeymap, "\x1b[28~", pc(86)},
      {"Shift-F4", debianKeymap, "\x1b[29~", pc(87)},
      {"Shift-F5", debianKeymap, "\x1b[31~", pc(88)},
      {"Shift-F6", debianKeymap, "\x1b[32~", pc(89)},
      {"Shift-F7, print-out and not RESTORE", debianKeymap, "\x1b[33~", pc(90)},
      {"Shift-F8", debianKeymap, "\x1b[34~", pc(91)},
      {"F11", debianKeymap, "\x1b[23~", pc(133)},
      {"F12", debianKeymap, "\x1b[24~", pc(134)},
      {"Shift-F1 (kernel)", kernelKeymap, "\x1b[23~", pc(84)},
      {"Shift-F2 (kernel)", kernelKeymap, "\x1b[24~", pc(85)},
      {"Shift-F3 (kernel)", kernelKeymap, "\x1b[25~", pc(86)},
      {"Shift-F5 (kernel)", kernelKeymap, "\x1b[28~", pc(88)},
      {"Shift-F10 (kernel)", kernelKeymap, "\x1b[34~", pc(93)},
  };
  for (const LayoutCase& c : cases) EXPECT_EQ(decode(c.decoder, c.sent), c.expected) << c.what;
}

// xterm sends Alt as the 8th bit, in UTF-8, where the mode KORU asks for does not reach it (under
// tmux or screen). The character says which key's Meta form it is, and is typed as it is.
TEST(KeyDecoder, TellsWhichKeyAMetaFormIs) {
  struct MetaCase {
    const char* what;
    std::string sent;
    uint8_t key;
    Bytes typed;
  };
  const MetaCase cases[] = {
      {"ó, Alt-s", "\xc3\xb3", 's', {0xA2}},
      {"é, Alt-i", "\xc3\xa9", 'i', {0x82}},
      {"Ó, Alt-S, without a glyph", "\xc3\x93", 'S', {}},
      {"ø, Alt-x, without a glyph", "\xc3\xb8", 'x', {}},
      {"½, Alt-=", "\xc2\xbd", '=', {0xAB}},
      {"soft hyphen, Alt-minus", "\xc2\xad", '-', {}},
      {"°, Alt-0: the digits are left out", "\xc2\xb0", 0, {0xF8}},
      {"a letter", "a", 0, {'a'}},
      {"box drawing", "\xe2\x94\x80", 0, {0xC4}},
  };
  for (const MetaCase& c : cases) {
    KeyDecoder decoder;
    Bytes typed;
    uint8_t key = 0;
    for (char byte : c.sent) {
      const PcKeys keys = decoder.feed(static_cast<uint8_t>(byte));
      typed.insert(typed.end(), keys.begin(), keys.end());
      if (keys.metaFormOf() != 0) key = keys.metaFormOf();
    }
    EXPECT_EQ(key, c.key) << c.what;
    EXPECT_EQ(typed, c.typed) << c.what;
  }
}

// Names with a suffix must still be recognised, as for rxvt. Xterm is also the answer for an empty
// name, so an unset TERM still gets a dialect.
TEST(KeyDecoder, TellsTheDialectByTerm) {
  EXPECT_EQ(keyDialectFor("linux"), KeyDialect::LinuxConsole);
  EXPECT_EQ(keyDialectFor("rxvt-unicode-256color"), KeyDialect::Rxvt);
  EXPECT_EQ(keyDialectFor("xterm-256color"), KeyDialect::Xterm);
  EXPECT_EQ(keyDialectFor("screen.xterm-256color"), KeyDialect::Xterm);
  EXPECT_EQ(keyDialectFor("tmux-256color"), KeyDialect::Xterm);
  EXPECT_EQ(keyDialectFor(""), KeyDialect::Xterm);
}

// A sequence split over several reads is one key; only a pause ends a lone Esc.
TEST(KeyDecoder, WaitsForTheRestOfASequence) {
  KeyDecoder decoder;
  EXPECT_TRUE(decoder.feed(0x1b).empty());
  // While this is true the caller owes the decoder either more bytes or a timeout.
  EXPECT_TRUE(decoder.pending());
  EXPECT_TRUE(decoder.feed('[').empty());
  EXPECT_TRUE(decoder.feed('1').empty());
  EXPECT_TRUE(decoder.feed('5').empty());
  // Until the '~' the number could still grow or take a modifier, so none of the earlier bytes may
  // give a key.
  const PcKeys f5 = decoder.feed('~');
  EXPECT_EQ(Bytes(f5.begin(), f5.end()), pc(63));
  EXPECT_FALSE(decoder.pending());
  // A timeout that comes after the key was completed must not add an Esc.
  EXPECT_TRUE(decoder.timeout().empty());

  // The same first byte on the same decoder, now followed by a pause instead of '[': it is the Esc
  // key, and nothing of the F5 before it remains.
  EXPECT_TRUE(decoder.feed(0x1b).empty());
  const PcKeys esc = decoder.timeout();
  EXPECT_EQ(Bytes(esc.begin(), esc.end()), Bytes{27});
  EXPECT_FALSE(decoder.pending());
}

// What one feed or timeout gave: its kind and bytes.
struct Given {
  PcKeys::Kind kind;
  // A copy of the bytes, so an entry outlives the PcKeys it was made from.
  std::string bytes;
  // Lets whole vectors of results be compared with EXPECT_EQ, order included.
  bool operator==(const Given&) const = default;
  // GoogleTest finds this by argument-dependent lookup and prints a failed entry as the kind's
  // number, a colon and the quoted bytes, with control bytes escaped.
  friend void PrintTo(const Given& g, std::ostream* os) {
    *os << static_cast<int>(g.kind) << ':' << testing::PrintToString(g.bytes);
  }
};

// Takes the decoder by reference and never calls timeout, unlike decode, so a paste or an
// unfinished sequence carries over to the next call.
std::vector<Given> givenFor(KeyDecoder& decoder, std::string_view sent) {
  std::vector<Given> given;
  for (char c : sent) {
    const PcKeys keys = decoder.feed(static_cast<uint8_t>(c));
    // An empty result of kind Keys means that the byte is waiting or was dropped. The marks of a
    // paste have no bytes either, but their kind is news and must be kept.
    if (!keys.empty() || keys.kind() != PcKeys::Kind::Keys)
      given.push_back({keys.kind(), std::string(keys.begin(), keys.end())});
  }
  return given;
}

// All steps share one decoder: the paste opened first stays open until the end mark in the last
// step.
TEST(KeyDecoder, PassesAPasteOnAsTextBetweenItsMarks) {
  using Kind = PcKeys::Kind;
  KeyDecoder decoder;
  // Six bytes give one entry: the first five wait, and the '~' completes the mark.
  EXPECT_EQ(givenFor(decoder, "\x1b[200~"), (std::vector<Given>{{Kind::PasteBegins, ""}}));
  EXPECT_FALSE(decoder.pending());  // nothing waits for the timeout inside a paste
  // Line ends, escapes and what looks like a key are text; a start of the end that goes on
  // otherwise is text as well.
  EXPECT_EQ(givenFor(decoder, "A\r\x1b[A\x1b[20x"),
            (std::vector<Given>{{Kind::Pasted, "A"},
                                {Kind::Pasted, "\r"},
                                {Kind::Pasted, "\x1b[A"},
                                {Kind::Pasted, "\x1b[20x"}}));
  // A pause after a start of the end: the bytes are text and the paste goes on.
  EXPECT_TRUE(givenFor(decoder, "\x1b[2").empty());
  // Inside a paste only a possible start of the end mark waits. The caller must run its timeout
  // here too, or these bytes would stay back until more arrive.
  EXPECT_TRUE(decoder.pending());
  const PcKeys released = decoder.timeout();
  // Outside a paste a cut-off sequence is dropped at the timeout; here it is content, so each byte
  // comes back.
  EXPECT_EQ(std::string(released.begin(), released.end()), "\x1b[2");
  EXPECT_EQ(released.kind(), Kind::Pasted);
  // The kind of "G" shows that the timeout did not close the paste, and the kind of "q" that the
  // end mark did.
  EXPECT_EQ(givenFor(decoder, "G\x1b[201~q"),
            (std::vector<Given>{{Kind::Pasted, "G"}, {Kind::PasteEnds, ""}, {Kind::Keys, "q"}}));
  EXPECT_FALSE(decoder.pending());
}

TEST(KeyDecoder, EndsAnAltKeySentAsTheEighthBitAtTheTimeout) {
  KeyDecoder decoder;
  EXPECT_TRUE(decoder.feed(0xE3).empty());  // Alt-c, or the start of a character
  // 0xE3 is 'c' (0x63) with the 8th bit set, but also a valid first byte of a three-byte UTF-8
  // character. Only the next byte or a pause can tell them apart. The table has the other
  // outcomes: 0xE4 before a plain 'a' is Alt-d, while 0xE2 0x94 before 'A' already counts as a
  // cut-off character and is dropped.
  EXPECT_TRUE(decoder.pending());
  const PcKeys altC = decoder.timeout();
  EXPECT_EQ(Bytes(altC.begin(), altC.end()), pc(46));
}

}  // namespace
}  // namespace koru
