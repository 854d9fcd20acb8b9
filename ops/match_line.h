#pragma once
// The column-by-column comparison behind MATCH: the marks of a match or difference line.

#include "ops/ops_commands.h"

namespace koru {

// Writes the marks for `compared` against `partner` into the residues and length of `result`,
// as long as the shorter of the two, and returns the score: the columns where both hold the same
// residue, case ignored, other than a gap or a segment marker.
int buildMatchLine(const SequenceRecord& partner, const SequenceRecord& compared, MatchKind kind,
                   SequenceRecord& result);

}  // namespace koru
