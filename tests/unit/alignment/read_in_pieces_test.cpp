// A large FASTA file is read in pieces at once, and its records made workspace sequences in pieces
// at once: the results are those of one pass, record for record, whatever the lines look like.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "alignment/formats.h"
#include "alignment/sequence_records.h"

namespace koru::alignment {
namespace {

// Some 40 MB of records of every shape the reader meets: line ends of every kind, blank lines,
// gaps of both kinds, blanks inside residue lines, NCBI's defline separator, a '>' inside a
// title, records with no residues, capitals and small letters, '=' and letters of no nucleotide.
std::string mixedFasta(std::size_t records) {
  const char* const ends[] = {"\n", "\r\n", "\r"};
  std::string text = "\n\n";  // blank lines before the first title
  for (std::size_t i = 0; i < records; ++i) {
    const char* end = ends[i % 3];
    text += ">seq" + std::to_string(i) + " a > b";
    if (i % 7 == 0)
      text +=
          "\x01"
          "second defline";
    text += end;
    if (i % 11 == 0) continue;  // no residues
    const std::size_t lines = 40 + i % 60;
    for (std::size_t l = 0; l < lines; ++l) {
      std::string line(60, "ACGTacgu-.N"[(i + l) % 11]);
      line[(i * 7 + l) % 60] = "ACGT"[l % 4];
      if (l % 13 == 0) line[5] = ' ';
      if (i % 17 == 0 && l == 3) line[9] = '=';
      if (i % 19 == 0 && l == 2) line[1] = 'E';
      text += line + end;
    }
    if (i % 5 == 0) text += end;  // a blank line between records
  }
  return text;
}

// The first record where two reads differ, or "": thousands of records are compared.
std::string firstDifference(const ReadResult& pieces, const ReadResult& onePass) {
  if (pieces.ok != onePass.ok || pieces.error != onePass.error)
    return "the result: " + pieces.error + " / " + onePass.error;
  if (pieces.recordsInFile != onePass.recordsInFile || pieces.namesCut != onePass.namesCut ||
      pieces.records.size() != onePass.records.size())
    return "the counts";
  for (std::size_t i = 0; i < pieces.records.size(); ++i) {
    const Record& a = pieces.records[i];
    const Record& b = onePass.records[i];
    if (a.name != b.name || a.residues != b.residues || a.fullLength != b.fullLength)
      return "record " + std::to_string(i) + ": " + a.name + " / " + b.name;
  }
  return "";
}

TEST(ReadInPieces, ALargeFileGivesTheRecordsOfOnePass) {
  const std::string text = mixedFasta(9000);
  ASSERT_GT(text.size(), std::size_t{32} << 20);
  struct Case {
    const char* name;
    Limits limits;
  };
  const Case cases[] = {
      {"every record kept", {.records = 1000000, .residues = 100000000}},
      {"the first 21 kept, 18,000 residues of each", {}},
      {"names cut, which is a matter of the whole file", {.records = 1000000, .nameLength = 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(firstDifference(readFasta(text, c.limits), readFastaInOnePass(text, c.limits)), "");
  }
}

TEST(ReadInPieces, ResiduesBeforeTheFirstTitleFailAsInOnePass) {
  const std::string text = "ACGT\n" + mixedFasta(9000);
  const Limits limits{.records = 1000000, .residues = 100000000};
  const ReadResult pieces = readFasta(text, limits);
  EXPECT_FALSE(pieces.ok);
  EXPECT_EQ(firstDifference(pieces, readFastaInOnePass(text, limits)), "");
}

TEST(ReadInPieces, ManyRecordsBecomeTheSameSequencesWithTheSameNotes) {
  const Limits limits{.records = 1000000, .residues = 100000000};
  ReadResult read = readFasta(mixedFasta(9000), limits);
  ASSERT_TRUE(read.ok);
  std::vector<Record> copy = read.records;
  ImportNotes oneByOne, inPieces;
  std::vector<SequenceRecord> expected;
  for (const Record& record : copy) expected.push_back(importRecord(record, oneByOne, 20000));
  const auto sequences = importRecords(read.records, inPieces, 20000);
  ASSERT_EQ(sequences.size(), expected.size());
  std::size_t unequal = 0, kept = 0;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    unequal += *sequences[i] != expected[i];
    kept += !read.records[i].residues.empty();  // each is let go
  }
  EXPECT_EQ(unequal, 0u);
  EXPECT_EQ(kept, 0u);
  EXPECT_EQ(inPieces.namesCut, oneByOne.namesCut);
  EXPECT_EQ(inPieces.namesUnshown, oneByOne.namesUnshown);
  EXPECT_GT(inPieces.sequencesWithEquals, 0u);
  EXPECT_EQ(inPieces.sequencesWithEquals, oneByOne.sequencesWithEquals);
}

}  // namespace
}  // namespace koru::alignment
