#pragma once
// Adding and removing sequences, and changing a sequence's name, type and starting number.

#include "editor/editor.h"

namespace koru {

enum class CreatePlacement { Ask, AfterCurrent, AtCurrent };

// Adds an empty sequence, which becomes the current one. False when refused (with its message)
// or when the Insert-or-Append question is answered with another key (without a message).
// Does not redraw: the caller redraws with Relayout.
bool createSequence(Editor& editor, CreatePlacement placement);
void deleteSequence(Editor& editor);
void retypeSequence(Editor& editor);
void renameSequence(Editor& editor);
void renumberSequence(Editor& editor);
// Releases every sequence; the table is left with count 0.
void releaseAllSequences(Editor& editor);

}  // namespace koru
