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

namespace koru {

struct SecondKey {
  uint8_t scanCode;   // of the second key
  uint8_t firstCode;  // of the key it stands for
};

inline constexpr SecondKey SecondKeys[] = {
    {120, 117},  // Alt-1: Ctrl-End, window bottom
    {121, 105},  // Alt-2: Alt-F2, remove digits and spaces
    {122, 118},  // Alt-3: Ctrl-PgDn, last page
    {123, 115},  // Alt-4: Ctrl-Left, ten left
    {124, 108},  // Alt-5: Alt-F5, reverse
    {125, 116},  // Alt-6: Ctrl-Right, ten right
    {126, 119},  // Alt-7: Ctrl-Home, window top
    {128, 132},  // Alt-9: Ctrl-PgUp, first page
    {129, 103},  // Alt-0: Ctrl-F10, PUT the current sequence
    {37, 94},    // Alt-K: Ctrl-F1, PUT all sequences
    {21, 102},   // Alt-Y: Ctrl-F9, GET
    {22, 98},    // Alt-U: Ctrl-F5, capitals to the end
    {38, 99},    // Alt-L: Ctrl-F6, small letters to the end
    {36, 110},   // Alt-J: Alt-F7, JOIN
    {47, 104},   // Alt-V: Alt-F1, a space every nth position
    {44, 15},    // Alt-Z: Shift-Tab, sixty gaps
    {127, 87},   // Alt-8: Shift-F4, duplicate the sequence
    {51, 88},    // Alt-comma: Shift-F5, turn the sequence's arrow
    {52, 89},    // Alt-period: Shift-F6, the difference line
    {53, 59},    // Alt-slash: F1, a space every third position
};

// The scan code of the key that `scanCode` is the second key of; any other code as it is.
constexpr uint8_t firstKeyOf(uint8_t scanCode) {
  for (const SecondKey& key : SecondKeys)
    if (key.scanCode == scanCode) return key.firstCode;
  return scanCode;
}

}  // namespace koru
