/*
 * Checks how records read from files become the workspace's sequence records and how these become
 * records again. Importing turns gaps into blanks, works out the type from the letters, limits the
 * name and sets the length one above the residue count; exporting turns blanks and other gap signs
 * back into dashes and leaves out the end. Names change between UTF-8 and code page 437 on the
 * way. One ImportNotes object can go through several imports, and describeNotes puts its counts
 * into words.
 */
#include "alignment/sequence_records.h"

#include <gtest/gtest.h>

namespace koru::alignment {
namespace {

std::string residuesOf(const SequenceRecord& sequence) {
  std::string residues;
  // Positions start at 1 and length counts the end marker too, so the loop stops before length; a
  // record of length 1 gives an empty string.
  for (int p = 1; p < sequence.length; ++p)
    residues.push_back(static_cast<char>(sequence.residues[p]));
  return residues;
}

TEST(ImportRecord, GapsBecomeBlanksAndTheEndMarkerFollows) {
  const SequenceRecord sequence = importRecord({"seq", "AC--gt", 6});
  EXPECT_EQ(sequence.name, "seq");
  EXPECT_EQ(sequence.length, 7);
  EXPECT_EQ(residuesOf(sequence), "AC  gt");
  EXPECT_EQ(residueAt(sequence, 7), EndMarker);
  EXPECT_EQ(residueAt(sequence, 8), FillResidue);
  const SequenceRecord fresh;
  EXPECT_EQ(sequence.startNumber, fresh.startNumber);
  EXPECT_EQ(sequence.runningNumber, fresh.runningNumber);
  EXPECT_FALSE(sequence.reversed);
  EXPECT_FALSE(sequence.numberingOff);
}

TEST(ImportRecord, NameCutAndEmptyName) {
  EXPECT_EQ(importRecord({std::string(70, 'n'), "A", 1}).name, std::string(64, 'n'));
  EXPECT_EQ(importRecord({"", "A", 1}).name, " ");
  EXPECT_EQ(importRecord({"e", "", 0}).length, 1);
}

TEST(ImportRecord, Type) {
  // Gaps, '*' and an empty string leave the type at 'N'. One letter outside the nucleotide codes,
  // such as the E in ACGTE or the X in ACGTX, makes it 'P'.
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
  // The 8 residues need length 9, since the position after the last one belongs to the end marker.
  setLength(sequence, static_cast<int>(residues.size()) + 1);
  for (std::size_t i = 0; i < residues.size(); ++i)
    sequence.residues[i + 1] = static_cast<uint8_t>(residues[i]);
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

// Names in files are UTF-8; in the workspace they are the screen's codes (code page 437), as a
// name typed in the editor is.
TEST(ImportRecord, NamesBetweenUtf8AndTheScreensCodes) {
  ImportNotes notes;
  EXPECT_EQ(importRecord({"caf\xC3\xA9", "A", 1}, notes).name, "caf\x82");
  EXPECT_EQ(importRecord({"\xCE\xB1-helix", "A", 1}, notes).name, "\xE0-helix");  // α
  EXPECT_EQ(describeNotes(notes), "");
  // No code for "ж": '?', as in file names; a byte that is no UTF-8 keeps its code.
  EXPECT_EQ(importRecord({"\xD0\xB6uk", "A", 1}, notes).name, "?uk");
  EXPECT_EQ(importRecord({"old\x82", "A", 1}, notes).name, "old\x82");
  EXPECT_EQ(describeNotes(notes), "1 name shows '?' for characters the screen lacks");

  SequenceRecord typed;
  typed.name = "caf\x82 \xE0";
  EXPECT_EQ(exportRecord(typed).name, "caf\xC3\xA9 \xCE\xB1");
  EXPECT_EQ(importRecord(exportRecord(typed)).name, typed.name);
}

TEST(ImportRecord, NotesSayWhatTheImportChanged) {
  // Starting at 1 shows that an import adds to the notes: one cut name here makes 2. The '=' count
  // goes by sequences, so three signs in two records give 2.
  ImportNotes notes{.namesCut = 1};
  importRecord({std::string(70, 'n'), "A=C", 3}, notes);
  importRecord({"x", "A==C", 4}, notes);
  importRecord({"y", "AC", 2}, notes);
  EXPECT_EQ(describeNotes(notes),
            "2 names were cut to 64 characters; '=' is a gap here (2 sequences)");
}

}  // namespace
}  // namespace koru::alignment
