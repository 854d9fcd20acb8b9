/*
 * Checks the conversion between plain alignment records and the SequenceRecord that holds residues
 * in a numbered array. Import turns gaps into blanks, sets the type and puts an end marker after
 * the residues; export goes the other way and leaves the marker out.
 */
#include "alignment/sequence_records.h"

#include <gtest/gtest.h>

namespace koru::alignment {
namespace {

// Residues are counted from 1 and length includes the end marker, so the loop stops before length.
// For "AC--gt" the length is 7: residues 1 to 6, then the marker at 7.
std::string residuesOf(const SequenceRecord& sequence) {
  std::string residues;
  for (int p = 1; p < sequence.length; ++p)
    residues.push_back(static_cast<char>(sequence.residues[p]));
  return residues;
}

TEST(ImportRecord, GapsBecomeBlanksAndTheEndMarkerFollows) {
  const SequenceRecord sequence = importRecord({"seq", "AC--gt", 6});
  EXPECT_EQ(sequence.name, "seq");
  EXPECT_EQ(sequence.length, 7);
  EXPECT_EQ(residuesOf(sequence), "AC  gt");
  EXPECT_EQ(sequence.residues[7], EndMarker);
  EXPECT_EQ(sequence.residues[8], FillResidue);
  const SequenceRecord fresh;
  EXPECT_EQ(sequence.startNumber, fresh.startNumber);
  EXPECT_EQ(sequence.runningNumber, fresh.runningNumber);
  EXPECT_FALSE(sequence.reversed);
  EXPECT_FALSE(sequence.numberingOff);
}

// Names are cut to 64 characters and an empty one becomes a single blank. A sequence without
// residues still has length 1, for its marker.
TEST(ImportRecord, NameCutAndEmptyName) {
  EXPECT_EQ(importRecord({std::string(70, 'n'), "A", 1}).name, std::string(64, 'n'));
  EXPECT_EQ(importRecord({"", "A", 1}).name, " ");
  EXPECT_EQ(importRecord({"e", "", 0}).length, 1);
}

// One letter outside the nucleotide alphabet is enough for 'P', as the X in "ACGTX" shows. Gaps
// and '*' do not count against 'N', nor does an empty sequence.
TEST(ImportRecord, Type) {
  const std::vector<std::pair<std::string, uint8_t>>
      cases =
          {
              {"ACGT", 'N'},     {"acgu-N", 'N'}, {"RYSWKMBDHVN", 'N'}, {"ryswkmbdhvn*", 'N'},
              {"", 'N'},         {"ACGTE", 'P'},  {"MKV-LL", 'P'},      {"ACGTX", 'P'},
              {"acgt\x8e", 'N'},  // a code-page-437 letter is no letter of either alphabet
          };
  for (const auto& [residues, type] : cases)
    EXPECT_EQ(importRecord({"s", residues, residues.size()}).type, type) << residues;
}

TEST(ExportRecord, EveryGapIsADashAndNothingOfTheEnd) {
  SequenceRecord sequence;
  sequence.name = "name one";
  const std::string residues = std::string("A -=.") + static_cast<char>(SegmentMarker) + "c\x8e";
  for (std::size_t i = 0; i < residues.size(); ++i)
    sequence.residues[i + 1] = static_cast<uint8_t>(residues[i]);
  // The length is one more than the eight residues, to make room for the end marker.
  setLength(sequence, static_cast<int>(residues.size()) + 1);
  const Record record = exportRecord(sequence);
  EXPECT_EQ(record.name, "name one");
  EXPECT_EQ(record.residues, "A-----c\x8e");
  EXPECT_EQ(exportRecord(SequenceRecord()).residues, "");
}

TEST(ExportRecord, ImportGivesItBack) {
  const SequenceRecord sequence = importRecord({"x y", "AC-T", 4});
  const Record record = exportRecord(sequence);
  EXPECT_EQ(record.name, "x y");
  EXPECT_EQ(record.residues, "AC-T");
}

}  // namespace
}  // namespace koru::alignment
