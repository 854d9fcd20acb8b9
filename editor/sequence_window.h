#pragma once
// The window onto the sequences: when they do not all fit in the rows (option w), the screen
// shows one line group of as many as fit. These move it; the cursor stays on its line and column.

#include "editor/editor.h"

namespace koru {

// Shows the sequences from `first` on (as near as the count allows), the cursor keeping its cell:
// it then stands on the sequence the window brings to its row. False when the window stays.
bool showSequencesFrom(Editor& editor, int first);
// Puts the cursor on sequence `slot`, on the same line and column, moving the window to it.
void cursorToSequence(Editor& editor, int slot);

// The keys: a screenful of sequences back or on (at the first or last screenful, the cursor goes
// to the first or last sequence shown), the first and the last sequence.
void previousSequences(Editor& editor);
void nextSequences(Editor& editor);
void firstSequence(Editor& editor);
void lastSequence(Editor& editor);

}  // namespace koru
