#pragma once
// The part of the workspace a REALIGN sends to the aligner: the sequences of the current
// sequence's type, and the positions from..to of them.

#include <string>
#include <vector>

#include "editor/editor.h"

namespace koru {

struct RealignedPart {
  std::vector<int> slots;  // the sequences of the type, in order
  int from = 1;
  int to = 0;
  // The slots with residues between from and to: the sequences the aligner is given, in order.
  std::vector<int> sent;
};

// The gaps REALIGN leaves to the aligner: every gap character but the segment marker.
bool isRealignGap(uint8_t c);

// The sequences of `type`, with the positions from..to (to cut to the end of the longest); `sent`
// is filled.
RealignedPart realignedPart(const Editor& editor, uint8_t type, int from, int to);
// The end of the longest of `slots`: its last position.
int longestEnd(const Editor& editor, const std::vector<int>& slots);

// The residues of from..to without the gaps.
std::string residuesIn(const SequenceRecord& record, int from, int to);
// Positions from..to as an aligned row: each gap, and each place beyond the end, as '-'.
std::string rowIn(const SequenceRecord& record, int from, int to);
// Whether a segment marker stands between from and to.
bool holdsSegmentMarker(const SequenceRecord& record, int from, int to);

// The name the sequence sent `index`-th goes by in the aligner's files: no two collide, and no
// name of the user's reaches the aligner.
std::string nameInFiles(std::size_t index);

}  // namespace koru
