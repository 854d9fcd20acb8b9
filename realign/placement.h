#pragma once
// The realigned rows put into the workspace: each replaces positions from..to of its sequence,
// and what stood after them follows, moved by the same amount in every sequence that took part.
// One Ctrl-U takes it all back.

#include <string>
#include <vector>

#include "editor/editor.h"
#include "realign/realigned_part.h"

namespace koru {

// `rows` are the aligned rows of part.sent, all of one width, '-' the gap; the other sequences of
// part.slots get as many gaps there when something follows the range. KORU's residues are kept
// (their case too): only the gaps are the rows'. Nothing changes when a sequence would pass the
// length limit: false then.
bool placeRows(Editor& editor, const RealignedPart& part, const std::vector<std::string>& rows);

// Gives the sequences of `changed` their new records, keeping the old ones for Ctrl-U.
void replaceSequences(Editor& editor, std::vector<std::pair<int, SequenceRecord>> changed);

}  // namespace koru
