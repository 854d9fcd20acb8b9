#pragma once
// Two-byte keys: the scan code names the command.

#include <cstdint>

#include "editor/editor.h"

namespace koru {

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
