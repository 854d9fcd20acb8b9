/*
 * Picks what a realignment works on and turns stored sequences into text for it. realignedPart
 * gathers the slots of one type, cuts the range to the longest of them, and then uses residuesIn
 * to find which have something to send. isRealignGap decides for both text forms what counts as a
 * gap.
 */
#include "realign/realigned_part.h"

#include <algorithm>

#include "editor/editing.h"

namespace koru {

// The segment marker counts as a residue here, so it keeps its place in the text.
bool isRealignGap(uint8_t c) {
  return c != SegmentMarker && isGapCharacter(c);
}

int longestEnd(const Editor& editor, const std::vector<int>& slots) {
  int end = 0;
  for (int slot : slots) end = std::max(end, editor.table[slot].length - 1);
  return end;
}

RealignedPart realignedPart(const Editor& editor, uint8_t type, int from, int to) {
  RealignedPart part;
  for (int slot = 1; slot <= editor.table.count; ++slot)
    if (editor.table[slot].type == type) part.slots.push_back(slot);
  part.from = from;
  part.to = std::min(to, longestEnd(editor, part.slots));
  for (int slot : part.slots)
    if (!residuesIn(editor.table[slot], part.from, part.to).empty()) part.sent.push_back(slot);
  return part;
}

std::string residuesIn(const SequenceRecord& record, int from, int to) {
  std::string residues;
  const int last = std::min(to, record.length - 1);
  for (int p = std::max(from, 1); p <= last; ++p)
    if (!isRealignGap(record.residues[p])) residues += static_cast<char>(record.residues[p]);
  return residues;
}

std::string rowIn(const SequenceRecord& record, int from, int to) {
  std::string row;
  row.reserve(static_cast<std::size_t>(std::max(0, to - from + 1)));
  for (int p = from; p <= to; ++p) {
    // Beyond the end a gap stands in, so every row is to - from + 1 wide.
    const uint8_t c = p < record.length ? record.residues[p] : DashGap;
    row += isRealignGap(c) ? '-' : static_cast<char>(c);
  }
  return row;
}

bool holdsSegmentMarker(const SequenceRecord& record, int from, int to) {
  const int last = std::min(to, record.length - 1);
  for (int p = std::max(from, 1); p <= last; ++p)
    if (record.residues[p] == SegmentMarker) return true;
  return false;
}

std::string nameInFiles(std::size_t index) {
  // Counted from 1: index 0 gives "s1".
  return "s" + std::to_string(index + 1);
}

}  // namespace koru
