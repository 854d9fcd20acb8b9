#pragma once
// The commands that hand the alignment to an aligner and tidy what it leaves.

#include "editor/editor.h"

namespace koru {

// Ctrl-R, REALIGN: the whole workspace, a range of positions, or the current sequence added to
// the others, realigned by the user's aligner; the sequences of the current sequence's type take
// part.
void realign(Editor& editor);

// Ctrl-G: removes the positions, of the window or of the whole workspace, at which every sequence
// of the current sequence's type holds a gap.
void clearGapColumns(Editor& editor);

}  // namespace koru
