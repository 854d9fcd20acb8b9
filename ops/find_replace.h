#pragma once
// Removing one character from a stretch of a sequence (REPLACE with "null").

#include <cstdint>

#include "editor/editor.h"

namespace koru {

// Deletes every `character` among the residues from `start` to the end of sequence `slot`, closes
// the sequence up and redraws it. Nothing happens when start lies after the end marker.
void removeCharacter(Editor& editor, int slot, int start, uint8_t character);

}  // namespace koru
