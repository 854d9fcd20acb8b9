/*
 * Walks two records side by side and turns each column into a mark in a third, counting identical
 * residues on the way.
 */
#include "ops/match_line.h"

#include <algorithm>

#include "editor/dialogue.h"

namespace koru {

int buildMatchLine(const SequenceRecord& partner, const SequenceRecord& compared, MatchKind kind,
                   SequenceRecord& result) {
  const bool matchLine = kind == MatchKind::MatchLine;
  const uint8_t identical = matchLine ? '|' : '.';
  // Residues sit at 1 to length - 1 and the end marker at length, so lengths 5 and 8 compare
  // columns 1 to 4.
  const int length = std::min(partner.length, compared.length);
  int score = 0;
  for (int i = 1; i < length; ++i) {
    const uint8_t residue = compared.residues[i];
    // Where the two differ, a difference line shows the compared residue and a match line a gap.
    uint8_t mark = matchLine ? GapChar : residue;
    if (upperCase(partner.residues[i]) == upperCase(residue)) {
      if (residue == GapChar || residue == SegmentMarker) {
        mark = GapChar;
      } else {
        mark = identical;
        ++score;
      }
    }
    result.residues[i] = mark;
  }
  std::fill(result.residues.begin() + length, result.residues.end(), FillResidue);
  result.residues[length] = EndMarker;
  result.length = static_cast<int16_t>(length);
  return score;
}

}  // namespace koru
