#pragma once
// Putting the block buffer into the current sequence at the cursor (COPY TO).

#include "editor/editor.h"

namespace koru {

// Inserts blockBuffer in front of the cursor position and ends COPY TO mode; a refused insertion
// (too long, beyond the end) keeps COPY TO mode on, an empty buffer does nothing.
void insertBlock(Editor& editor);

}  // namespace koru
