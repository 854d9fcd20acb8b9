#pragma once
// Marking a stretch of the current sequence with the cursor keys and finishing it with
// C)opy, M)ove, D)elete, A (as C) or R)e-use.

#include "editor/editor.h"

namespace koru {

// Runs the marking from the cursor position until a finish key, ESC or RET.
void markBlock(Editor& editor);

}  // namespace koru
