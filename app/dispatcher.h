#pragma once
// Two-byte keys: the scan code names the command.

#include <array>
#include <cstdint>
#include <span>

#include "editor/editor.h"
#include "editor/keys.h"
#include "editor/second_keys.h"

namespace koru {

// A row of the command table: the two-byte keys that start a command, what the help pages call
// it, what it does, and the function that does it.
struct Command {
  std::array<uint8_t, 2> keys;  // scan codes; a command of one key has Key::None second
  const char* name;
  const char* description;  // one line
  void (*run)(Editor&);
  bool movesOnly = false;  // it only moves the cursor or the window, changing no record

  constexpr bool startedBy(uint8_t scanCode) const {
    return scanCode != Key::None && (keys[0] == scanCode || keys[1] == scanCode);
  }
  // The second key of each of its keys (Key::None for none), from SecondKeys.
  constexpr std::array<uint8_t, 2> secondKeys() const {
    return {secondKeyOf(keys[0]), secondKeyOf(keys[1])};
  }
};

// Every command of a two-byte key, in the order of the key list users are given.
std::span<const Command> commandTable();

// Runs the command of `scanCode` (already read), or of the key it is the second key of; codes not
// in the table do nothing.
void runExtendedCommand(Editor& editor, uint8_t scanCode);
// Whether the key's command only moves the cursor or the window, changing no record.
bool movesOnly(uint8_t scanCode);
// Whether a two-byte key with this scan code (a first key) starts a command.
bool hasCommand(uint8_t scanCode);

void quitQuestion(Editor& editor);
void wipeAllSequences(Editor& editor);
void duplicateSequence(Editor& editor);
void goToQuestion(Editor& editor);
void spaceEveryNth(Editor& editor);
// FILER on a cleared screen, then the editing screen again.
void runFilerCommand(Editor& editor);
// Alt-C: a new sequence, the cursor position kept.
void createSequenceCommand(Editor& editor);

}  // namespace koru
