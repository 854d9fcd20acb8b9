#include "alignment/sequence_records.h"

#include <algorithm>
#include <array>

#include "alignment/text.h"

namespace koru::alignment {

namespace {

// Each residue of the workspace as a record gives it: every gap (blank, '-', '=', '.', the
// segment marker) as '-'.
constexpr std::array<char, 256> Exported = [] {
  std::array<char, 256> exported{};
  for (std::size_t c = 0; c < exported.size(); ++c) exported[c] = static_cast<char>(c);
  for (const uint8_t gap : {GapChar, DashGap, uint8_t('='), uint8_t('.'), SegmentMarker})
    exported[gap] = Gap;
  return exported;
}();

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
  sequence.type = onlyNucleotideLetters(record.residues) ? 'N' : 'P';
  recomputeNumbering(sequence);
  return sequence;
}

Record exportRecord(const SequenceRecord& sequence) {
  Record record;
  record.name = sequence.name;
  record.residues.resize(static_cast<std::size_t>(std::max(sequence.length - 1, 0)));
  for (std::size_t i = 0; i < record.residues.size(); ++i)
    record.residues[i] = Exported[sequence.residues[i + 1]];
  record.fullLength = record.residues.size();
  return record;
}

void gapsAsInTheWorkspace(Record& record) {
  for (char& c : record.residues) c = Exported[static_cast<unsigned char>(c)];
}

}  // namespace koru::alignment
