#pragma once
// Names for the key bytes the commands look at: one-byte keys, and the scan codes that follow a 0
// for two-byte keys.

#include <cstdint>

namespace koru::keys {

constexpr uint8_t Backspace = 8;
constexpr uint8_t Enter = 13;
constexpr uint8_t Escape = 27;
constexpr uint8_t Delete = 127;  // the DEL character, as a PC keyboard gave it with Ctrl-Backspace

namespace scan {
constexpr uint8_t F9 = 67;
constexpr uint8_t Home = 71;
constexpr uint8_t Up = 72;
constexpr uint8_t PageUp = 73;
constexpr uint8_t Left = 75;
constexpr uint8_t Right = 77;
constexpr uint8_t End = 79;
constexpr uint8_t Down = 80;
constexpr uint8_t PageDown = 81;
constexpr uint8_t Del = 83;
constexpr uint8_t CtrlLeft = 115;
constexpr uint8_t CtrlRight = 116;
constexpr uint8_t CtrlEnd = 117;
constexpr uint8_t CtrlPageDown = 118;
constexpr uint8_t CtrlHome = 119;
constexpr uint8_t CtrlPageUp = 132;
}  // namespace scan

}  // namespace koru::keys
