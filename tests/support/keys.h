/*
 * Turns text and named keys into the byte strings that a test session types. Plain characters and
 * control keys are one byte, while function, cursor and Alt keys are a zero byte followed by a
 * scan code. Because Keys converts from strings without a cast, a script can mix literals, paths
 * and the constants below in one list.
 */
#pragma once
// Key scripts for tests: text is typed byte by byte, named keys are the PC's two-byte keys.
//   session.press({"ACGT", F7, Right, "C"});

#include <cstdint>
#include <string>

namespace koru::test {

// One object may hold several keys in a row, with nothing marking where one ends; a zero byte
// makes the next byte a scan code.
struct Keys {
  std::string bytes;
  // A C string ends at its first zero byte, so two-byte keys cannot be written as literals here;
  // they need extended().
  Keys(const char* text) : bytes(text) {}
  Keys(std::string text) : bytes(std::move(text)) {}
  static Keys extended(uint8_t scanCode) {
    // The list of two chars keeps the leading zero. F1, scan code 59, becomes the bytes 0 and 59.
    return Keys(std::string{'\0', static_cast<char>(scanCode)});
  }
  static Keys byte(uint8_t value) { return Keys(std::string(1, static_cast<char>(value))); }
};

// One-byte control keys.
inline const Keys CtrlA = Keys::byte(1), CtrlD = Keys::byte(4), CtrlE = Keys::byte(5),
                  CtrlF = Keys::byte(6), CtrlG = Keys::byte(7), Backspace = Keys::byte(8),
                  Tab = Keys::byte(9), CtrlJ = Keys::byte(10), Enter = Keys::byte(13),
                  CtrlR = Keys::byte(18), CtrlS = Keys::byte(19), CtrlU = Keys::byte(21),
                  CtrlY = Keys::byte(25), CtrlZ = Keys::byte(26), Esc = Keys::byte(27);

// Two-byte keys by scan code.
inline const Keys ShiftTab = Keys::extended(15);
inline const Keys F1 = Keys::extended(59), F2 = Keys::extended(60), F3 = Keys::extended(61),
                  F4 = Keys::extended(62), F5 = Keys::extended(63), F6 = Keys::extended(64),
                  F7 = Keys::extended(65), F8 = Keys::extended(66), F9 = Keys::extended(67),
                  F10 = Keys::extended(68);
// The shifted function keys lie 25 above the plain ones: F8 is 66 and ShiftF8 is 91.
inline const Keys ShiftF1 = Keys::extended(84), ShiftF2 = Keys::extended(85),
                  ShiftF3 = Keys::extended(86), ShiftF4 = Keys::extended(87),
                  ShiftF5 = Keys::extended(88), ShiftF6 = Keys::extended(89),
                  ShiftF7 = Keys::extended(90), ShiftF8 = Keys::extended(91),
                  ShiftF9 = Keys::extended(92), ShiftF10 = Keys::extended(93);
// With Ctrl the distance from the plain key is 35, so F1's 59 becomes 94.
inline const Keys CtrlF1 = Keys::extended(94), CtrlF2 = Keys::extended(95),
                  CtrlF3 = Keys::extended(96), CtrlF4 = Keys::extended(97),
                  CtrlF5 = Keys::extended(98), CtrlF6 = Keys::extended(99),
                  CtrlF7 = Keys::extended(100), CtrlF8 = Keys::extended(101),
                  CtrlF9 = Keys::extended(102), CtrlF10 = Keys::extended(103);
// With Alt the distance is 45, so F7's 65 becomes 110.
inline const Keys AltF1 = Keys::extended(104), AltF2 = Keys::extended(105),
                  AltF3 = Keys::extended(106), AltF4 = Keys::extended(107),
                  AltF5 = Keys::extended(108), AltF6 = Keys::extended(109),
                  AltF7 = Keys::extended(110), AltF8 = Keys::extended(111),
                  AltF9 = Keys::extended(112), AltF10 = Keys::extended(113);
// These codes have gaps: 74, 76 and 78 are not used by the keys named here, so a new key needs its
// own code and not the next number.
inline const Keys Home = Keys::extended(71), Up = Keys::extended(72), PgUp = Keys::extended(73),
                  Left = Keys::extended(75), Right = Keys::extended(77), End = Keys::extended(79),
                  Down = Keys::extended(80), PgDn = Keys::extended(81), Ins = Keys::extended(82),
                  Del = Keys::extended(83);
inline const Keys CtrlLeft = Keys::extended(115), CtrlRight = Keys::extended(116),
                  CtrlEnd = Keys::extended(117), CtrlPgDn = Keys::extended(118),
                  CtrlHome = Keys::extended(119), CtrlPgUp = Keys::extended(132);
// Letters are numbered by their place on the keyboard, not by the alphabet: Q to T run from 16 to
// 20 and A to H from 30 to 35 along their rows. Letters without a constant leave holes, such as 21
// and 22 between T and I.
inline const Keys AltQ = Keys::extended(16), AltW = Keys::extended(17), AltE = Keys::extended(18),
                  AltR = Keys::extended(19), AltT = Keys::extended(20), AltI = Keys::extended(23),
                  AltO = Keys::extended(24), AltP = Keys::extended(25), AltA = Keys::extended(30),
                  AltS = Keys::extended(31), AltD = Keys::extended(32), AltF = Keys::extended(33),
                  AltG = Keys::extended(34), AltH = Keys::extended(35), AltC = Keys::extended(46),
                  AltB = Keys::extended(48), AltN = Keys::extended(49), AltM = Keys::extended(50),
                  AltMinus = Keys::extended(130), AltEquals = Keys::extended(131);

}  // namespace koru::test
