#pragma once
// Second keys for the commands whose keys the Linux console cannot send (it has no Ctrl or Alt
// with the function keys, no Ctrl with the cursor keys, no Shift-Tab), or not surely (its keymap
// decides what the shifted function keys send), and for F1, which xfce4-terminal keeps: Alt with
// a digit, with a letter or with a punctuation key that no command has. A second key does what its
// first key does, everywhere.
//
// Alt with a digit of the top row gives the Ctrl cursor key on the numeric keypad's key of that
// digit (7 Home, 1 End, 9 PgUp, 3 PgDn, 4 Left, 6 Right); Alt-2, Alt-5, Alt-8 and Alt-0 stand for
// Alt-F2, Alt-F5, Shift-F4 and Ctrl-F10.

#include <cstdint>

#include "editor/keys.h"

namespace koru {

struct SecondKey {
  uint8_t scanCode;   // of the second key
  uint8_t firstCode;  // of the key it stands for
};

inline constexpr SecondKey SecondKeys[] = {
    {Key::Alt1, Key::CtrlEnd},       // window bottom
    {Key::Alt2, Key::AltF2},         // remove digits and spaces
    {Key::Alt3, Key::CtrlPageDown},  // last page
    {Key::Alt4, Key::CtrlLeft},      // ten left
    {Key::Alt5, Key::AltF5},         // reverse
    {Key::Alt6, Key::CtrlRight},     // ten right
    {Key::Alt7, Key::CtrlHome},      // window top
    {Key::Alt9, Key::CtrlPageUp},    // first page
    {Key::Alt0, Key::CtrlF10},       // PUT the current sequence
    {Key::AltK, Key::CtrlF1},        // PUT all sequences
    {Key::AltY, Key::CtrlF9},        // GET
    {Key::AltU, Key::CtrlF5},        // capitals to the end
    {Key::AltL, Key::CtrlF6},        // small letters to the end
    {Key::AltJ, Key::AltF7},         // JOIN
    {Key::AltV, Key::AltF1},         // a space every nth position
    {Key::AltZ, Key::ShiftTab},      // sixty gaps
    {Key::Alt8, Key::ShiftF4},       // duplicate the sequence
    {Key::AltComma, Key::ShiftF5},   // turn the sequence's arrow
    {Key::AltPeriod, Key::ShiftF6},  // the difference line
    {Key::AltSlash, Key::F1},        // a space every third position
};

// The scan code of the key that `scanCode` is the second key of; any other code as it is.
constexpr uint8_t firstKeyOf(uint8_t scanCode) {
  for (const SecondKey& key : SecondKeys)
    if (key.scanCode == scanCode) return key.firstCode;
  return scanCode;
}

// The second key of the key `firstCode`; Key::None when it has none.
constexpr uint8_t secondKeyOf(uint8_t firstCode) {
  for (const SecondKey& key : SecondKeys)
    if (firstCode != Key::None && key.firstCode == firstCode) return key.scanCode;
  return Key::None;
}

}  // namespace koru
