#pragma once
// One sequence as the workspace holds it and as the save file stores it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace koru {

constexpr int MaxSequences = 21;
constexpr int MaxLength = 18000;
constexpr int ResidueCapacity = 18500;
constexpr int MaxNameLength = 64;
constexpr std::size_t RecordSize = 18582;  // bytes of one record in a save file; the memory unit

constexpr uint8_t EndMarker = 0x01;
constexpr uint8_t FillResidue = '.';
constexpr uint8_t GapChar = ' ';
constexpr uint8_t DashGap = '-';
constexpr uint8_t SegmentMarker = 0xDE;

// Residues and names are code page 437 bytes. `name` holds them in a std::string: read its
// characters through static_cast<uint8_t>, never as signed char.
struct SequenceRecord {
  int16_t length = 1;
  // residues[1] .. residues[ResidueCapacity]; residues[0] is unused so positions count from 1.
  std::array<uint8_t, ResidueCapacity + 1> residues;
  std::string name = " ";
  double runningNumber = 0.0;
  double startNumber = 1.0;
  uint8_t type = 'N';
  // Flags: KORU sets them to 0 or 1, any other value of a save file is kept as it is (and counts
  // as set).
  uint8_t numberingOff = 0;
  uint8_t reversed = 0;

  SequenceRecord() {
    residues.fill(FillResidue);
    residues[1] = EndMarker;
  }
  bool operator==(const SequenceRecord&) const = default;
};

// Sets the end marker at `newLength` and fills every later place, keeping the record's invariant.
inline void setLength(SequenceRecord& record, int newLength) {
  const int oldLength = record.length;
  record.length = static_cast<int16_t>(newLength);
  record.residues[newLength] = EndMarker;
  const int fillEnd = oldLength > newLength ? oldLength : newLength;
  for (int p = newLength + 1; p <= fillEnd && p <= ResidueCapacity; ++p)
    record.residues[p] = FillResidue;
}

// Print-out numbers only forward nucleic acid and one-letter protein; orientation and type
// changes set the flag by this rule.
inline void recomputeNumbering(SequenceRecord& record) {
  record.numberingOff = record.reversed || (record.type != 'N' && record.type != 'P');
}

}  // namespace koru
