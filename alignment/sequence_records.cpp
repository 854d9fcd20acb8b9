/*
 * Converts between file records, whose residues count from 0, and workspace sequences, whose
 * residues count from 1 and whose length takes in the end marker. Five residues thus stand at 1 to
 * 5 with a length of 6, and export stops before position 6.
 */
#include "alignment/sequence_records.h"

#include <algorithm>

#include "alignment/text.h"

namespace koru::alignment {

namespace {

bool isLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isWorkspaceGap(uint8_t residue) {
  return residue == GapChar || residue == DashGap || residue == '=' || residue == '.' ||
         residue == SegmentMarker;
}

}  // namespace

SequenceRecord importRecord(const Record& record) {
  SequenceRecord sequence;
  if (!record.name.empty()) sequence.name = record.name.substr(0, MaxNameLength);
  const std::size_t length = std::min<std::size_t>(record.residues.size(), MaxLength);
  for (std::size_t i = 0; i < length; ++i) {
    const char c = record.residues[i];
    sequence.residues[i + 1] = c == Gap ? GapChar : static_cast<uint8_t>(c);
  }
  setLength(sequence, static_cast<int>(length) + 1);
  // Looks at the whole record, even the part past MaxLength. Gaps and other non-letters do not
  // count against nucleotides, so a record without letters is N, while a single L makes it P.
  const bool nucleotides = std::all_of(record.residues.begin(), record.residues.end(),
                                       [](char c) { return !isLetter(c) || isNucleotideCode(c); });
  sequence.type = nucleotides ? 'N' : 'P';
  recomputeNumbering(sequence);
  return sequence;
}

Record exportRecord(const SequenceRecord& sequence) {
  Record record;
  record.name = sequence.name;
  for (int p = 1; p < sequence.length; ++p) {
    const uint8_t residue = sequence.residues[p];
    record.residues.push_back(isWorkspaceGap(residue) ? Gap : static_cast<char>(residue));
  }
  record.fullLength = record.residues.size();
  return record;
}

}  // namespace koru::alignment
