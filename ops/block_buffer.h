#pragma once
// Taking the marked stretch markStart .. markEnd - 1 of a sequence into the block buffer.

#include "editor/editor.h"

namespace koru {

// Copies the marked stretch into blockBuffer and sets blockLength.
void copyMarkedStretch(BlockState& block, const SequenceRecord& record);
// Copies it, then closes the sequence up over it.
void cutMarkedStretch(BlockState& block, SequenceRecord& record);

}  // namespace koru
