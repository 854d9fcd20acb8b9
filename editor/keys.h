#pragma once
// Names for the keys KORU reads, with the values a PC keyboard gave them: a one-byte key is its
// character (Char), a two-byte key is a 0 followed by its scan code (Key).

#include <cstdint>

#include "platform/keyboard.h"

namespace koru {

namespace Char {
constexpr uint8_t TwoByteKey = 0;  // its scan code is read next
// Ctrl-J is also Ctrl-Enter.
constexpr uint8_t CtrlA = 1, CtrlD = 4, CtrlE = 5, CtrlF = 6, CtrlG = 7, Backspace = 8, Tab = 9,
                  CtrlJ = 10, CtrlL = 12, Enter = 13, CtrlN = 14, CtrlP = 16, CtrlR = 18,
                  CtrlS = 19, CtrlT = 20, CtrlU = 21, CtrlY = 25, CtrlZ = 26, Escape = 27;
constexpr uint8_t Delete = 127;  // the DEL character, as a PC keyboard gave it with Ctrl-Backspace
}  // namespace Char

namespace Key {
constexpr uint8_t None = 0;  // no key: where a key may be left out
constexpr uint8_t ShiftTab = 15;

// Alt with a letter: the scan code of the letter's key, row by row of the keyboard.
constexpr uint8_t AltQ = 16, AltW = 17, AltE = 18, AltR = 19, AltT = 20, AltY = 21, AltU = 22,
                  AltI = 23, AltO = 24, AltP = 25;
constexpr uint8_t AltA = 30, AltS = 31, AltD = 32, AltF = 33, AltG = 34, AltH = 35, AltJ = 36,
                  AltK = 37, AltL = 38;
constexpr uint8_t AltZ = 44, AltX = 45, AltC = 46, AltV = 47, AltB = 48, AltN = 49, AltM = 50;

constexpr uint8_t F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65, F8 = 66, F9 = 67,
                  F10 = 68;
constexpr uint8_t ShiftF1 = 84, ShiftF2 = 85, ShiftF3 = 86, ShiftF4 = 87, ShiftF5 = 88,
                  ShiftF6 = 89, ShiftF7 = 90, ShiftF8 = 91, ShiftF9 = 92, ShiftF10 = 93;
constexpr uint8_t CtrlF1 = 94, CtrlF2 = 95, CtrlF3 = 96, CtrlF4 = 97, CtrlF5 = 98, CtrlF6 = 99,
                  CtrlF7 = 100, CtrlF8 = 101, CtrlF9 = 102, CtrlF10 = 103;
constexpr uint8_t AltF1 = 104, AltF2 = 105, AltF3 = 106, AltF4 = 107, AltF5 = 108, AltF6 = 109,
                  AltF7 = 110, AltF8 = 111, AltF9 = 112, AltF10 = 113;

constexpr uint8_t Home = 71, Up = 72, PageUp = 73, Left = 75, Right = 77, End = 79, Down = 80,
                  PageDown = 81, Ins = 82, Del = 83;
constexpr uint8_t CtrlLeft = 115, CtrlRight = 116, CtrlEnd = 117, CtrlPageDown = 118,
                  CtrlHome = 119, CtrlPageUp = 132;

// Alt with a key of the top row.
constexpr uint8_t Alt1 = 120, Alt2 = 121, Alt3 = 122, Alt4 = 123, Alt5 = 124, Alt6 = 125,
                  Alt7 = 126, Alt8 = 127, Alt9 = 128, Alt0 = 129, AltMinus = 130, AltEquals = 131;
// Alt with a key of the bottom row's punctuation.
constexpr uint8_t AltComma = 51, AltPeriod = 52, AltSlash = 53;

constexpr uint8_t Paste = PasteScanCode;  // no PC key: the terminal's bracketed paste
}  // namespace Key

}  // namespace koru
