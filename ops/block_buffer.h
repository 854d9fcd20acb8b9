#pragma once
// Taking the marked stretch markStart .. markEnd - 1 of a sequence into the block buffer, and
// putting the block into a sequence.

#include "editor/editor.h"

namespace koru {

// Copies the marked stretch into blockBuffer and sets blockLength.
void copyMarkedStretch(BlockState& block, const SequenceRecord& record);
// Copies it, then closes the sequence up over it.
void cutMarkedStretch(BlockState& block, SequenceRecord& record);
// Puts the block's residues into `record` before `position` (1 to its length), what stood there
// on moving up; the room is not checked.
void insertBlockBefore(const BlockState& block, SequenceRecord& record, int position);

}  // namespace koru
