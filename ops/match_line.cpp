/*
 * Compares two sequences column by column, producing a line of marks and a score in one pass.
 */
#include "ops/match_line.h"

#include <algorithm>

#include "editor/dialogue.h"

namespace koru {

int buildMatchLine(const SequenceRecord& partner, const SequenceRecord& compared, MatchKind kind,
                   SequenceRecord& result) {
  const bool matchLine = kind == MatchKind::MatchLine;
  const uint8_t identical = matchLine ? '|' : '.';
  // Lengths include the end marker, so lengths 6 and 4 compare columns 1 to 3.
  const int length = std::min(partner.length, compared.length);
  int score = 0;
  makeRoom(result, length);
  for (int i = 1; i < length; ++i) {
    const uint8_t residue = compared.residues[i];
    uint8_t mark = matchLine ? GapChar : residue;
    if (upperCase(partner.residues[i]) == upperCase(residue)) {
      // Equal gaps or segment markers are no match: they show as a gap and score nothing.
      if (residue == GapChar || residue == SegmentMarker) {
        mark = GapChar;
      } else {
        mark = identical;
        ++score;
      }
    }
    result.residues[i] = mark;
  }
  setLength(result, length);
  return score;
}

}  // namespace koru
