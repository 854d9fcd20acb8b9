#pragma once
// One sequence as the workspace holds it and as the save file stores it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace koru {

// The save file's limits, and the workspace's unless a session sets others (WorkspaceLimits).
constexpr int MaxSequences = 21;
constexpr int MaxLength = 18000;
constexpr int ResidueCapacity = 18500;  // residue places of a save-file record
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
  int length = 1;
  // residues[0 .. length]: residues[0] is unused so positions count from 1, and residues[length]
  // is the end marker. Every place beyond reads as FillResidue (residueAt).
  std::vector<uint8_t> residues;
  std::string name = " ";
  double runningNumber = 0.0;
  double startNumber = 1.0;
  uint8_t type = 'N';
  // Flags: KORU sets them to 0 or 1, any other value of a save file is kept as it is (and counts
  // as set).
  uint8_t numberingOff = 0;
  uint8_t reversed = 0;

  SequenceRecord() : residues(2, FillResidue) { residues[1] = EndMarker; }
  bool operator==(const SequenceRecord&) const = default;
};

// The residue at `position`, FillResidue before the first place and after the end marker.
inline uint8_t residueAt(const SequenceRecord& record, int position) {
  return position >= 1 && position <= record.length ? record.residues[position] : FillResidue;
}

// Makes places up to `last` writable ahead of a setLength that takes them in; the new places hold
// FillResidue.
inline void makeRoom(SequenceRecord& record, int last) {
  if (static_cast<std::size_t>(last) >= record.residues.size())
    record.residues.resize(static_cast<std::size_t>(last) + 1, FillResidue);
}

// Sets the end marker at `newLength` and drops every later place, keeping the record's invariant.
inline void setLength(SequenceRecord& record, int newLength) {
  record.length = newLength;
  record.residues.resize(static_cast<std::size_t>(newLength) + 1, FillResidue);
  record.residues[static_cast<std::size_t>(newLength)] = EndMarker;
}

// Print-out numbers only forward nucleic acid and one-letter protein; orientation and type
// changes set the flag by this rule.
inline void recomputeNumbering(SequenceRecord& record) {
  record.numberingOff = record.reversed || (record.type != 'N' && record.type != 'P');
}

}  // namespace koru
