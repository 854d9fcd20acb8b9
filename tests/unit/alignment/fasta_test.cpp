/*
 * Checks FASTA reading and writing: titles, gaps and line ends, damaged input, limits, progress
 * reports, and the changes the writer makes to names and residues. Tables of cases go through the
 * shared helpers, and the rest call readAlignment or writeAlignment and look at the result. One
 * test overwrites the input while it is being read, so the text it passes must be its own and
 * writable.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "alignment/alignment.h"
#include "tests/unit/alignment/read_cases.h"

namespace koru::alignment::test {
namespace {

// Only the part of a title before the first Ctrl-A is kept, without the blanks at its end. In the
// last case the literal is split after \x01 because the letter b is a hex digit and would
// otherwise become part of the escape.
TEST(FastaReader, Cases) {
  checkReadCases(
      Format::Fasta,
      {
          {"one record", ">seq1\nACGT\n", {{"seq1", "ACGT"}}},
          {"the whole title is the name, residues over lines, case kept",
           ">Homo sapiens mito  \nacgt\nAC GT\n\nTT\n",
           {{"Homo sapiens mito", "acgtACGTTT"}}},
          {"gaps: '-' and '.'", ">a\nA-C.G\n>b\n--..\n", {{"a", "A-C-G"}, {"b", "----"}}},
          {"CR LF line ends and blank lines first", "\r\n\r\n>x\r\nAC\r\nGT\r\n", {{"x", "ACGT"}}},
          {"an empty record, no final line end", ">a\n>b\nCC", {{"a", ""}, {"b", "CC"}}},
          {"an empty name", ">\nAC\n", {{"", "AC"}}},
          {"byte order mark", "\xEF\xBB\xBF>u\nAC\n", {{"u", "AC"}}},
          {"NCBI deflines parted by Ctrl-A: the first names the record",
           ">gi|1|ref|NM_1.1| first \x01gi|2|ref|NM_2.1| second\nAC\n>b\x01\nGT\n",
           {{"gi|1|ref|NM_1.1| first", "AC"}, {"b", "GT"}}},
          {"a byte order mark before NCBI deflines",
           "\xEF\xBB\xBF>a \x01"
           "b\nAC\n",
           {{"a", "AC"}}},
      });
}

// The length 10 given for the binary case carries the string past its zero byte, which would
// otherwise end it after "AC".
TEST(FastaReader, Damaged) {
  checkDamagedCases(Format::Fasta,
                    {
                        {"residues first", "ACGT\n>a\nAC\n", "line 1"},
                        {"no header", "\n\n", "no '>'"},
                        {"binary junk", std::string(">a\nAC\0\x02GT\n", 10), "not text"},
                        {"Ctrl-A among residues", ">a\nA\x01C\n", "not text"},
                    });
}

// Each limit is exceeded: 30 records against 21, 40 residues against 25, and titles such as "s21
// of 30" against 3 characters.
TEST(FastaReader, KeepsTheLimitsAndCountsTheRest) {
  std::string text;
  for (int i = 1; i <= 30; ++i)
    text += ">s" + std::to_string(i) + " of 30\n" + std::string(40, 'A') + "\n";
  const ReadResult result =
      readAlignment(text, Limits{.records = 21, .residues = 25, .nameLength = 3});
  ASSERT_TRUE(result.ok);
  EXPECT_EQ(result.recordsInFile, 30u);
  ASSERT_EQ(result.records.size(), 21u);
  EXPECT_EQ(result.records[20].name, "s21");  // "s21 of 30" cut to three characters
  EXPECT_EQ(result.records[0].name, "s1");    // and the blank the cut left after "s1"
  // Names of the 9 records beyond the limit are not counted, although they are too long as well.
  EXPECT_EQ(result.namesCut, 21u);
  EXPECT_EQ(result.records[0].residues, std::string(25, 'A'));
  EXPECT_EQ(result.records[0].fullLength, 40u);
}

// Each time the reader says how far it has read, what lies before is overwritten, as memory given
// back reads as zeros: the records are those of the file all the same.
TEST(FastaReader, NeverLooksBackBeforeWhereItSaidItHadRead) {
  struct Scribbler : ReadProgress {
    std::string& text;
    std::size_t reports = 0;
    explicit Scribbler(std::string& text) : text(text) {}
    void readUpTo(const char* place) override {
      // The byte at `place` itself is spared: the reader gives up only what lies before it.
      std::fill(text.data(), const_cast<char*>(place), '\0');
      ++reports;
    }
  };
  std::string text;
  for (int i = 1; i <= 1000; ++i) {  // some 3 MB
    text += ">sequence " + std::to_string(i) + "\r\n";
    for (int line = 0; line < 200; ++line) text += "ACGT-acgt.N" + std::to_string(line) + "\r\n";
  }
  const Limits limits{.records = 1000, .residues = 100000};
  // Read first, because the second read leaves the text overwritten. The limits are wide enough
  // for all 1000 records of some 2,700 residues, so the comparison covers the whole file.
  const ReadResult expected = readAlignment(text, limits);
  Scribbler scribbler(text);
  const ReadResult result =
      readAlignment(text, {.records = 1000, .residues = 100000, .progress = &scribbler});
  // At least two reports mean that reading went on after a part had been overwritten; a reader
  // that never reported would pass the comparisons below without being tested.
  EXPECT_GE(scribbler.reports, 2u);
  ASSERT_TRUE(result.ok);
  ASSERT_EQ(result.records.size(), expected.records.size());
  for (std::size_t i = 0; i < result.records.size(); ++i) {
    EXPECT_EQ(result.records[i].name, expected.records[i].name);
    EXPECT_EQ(result.records[i].residues, expected.records[i].residues);
  }
}

// 61 residues give a line of 60 and a line of 1, and a record without residues is its title line
// alone.
TEST(FastaWriter, LinesOfSixtyAndNamesAsTheyStand) {
  const WriteResult written =
      writeAlignment(Format::Fasta, recordsOf({{"Homo sapiens", std::string(61, 'C')}, {"b", ""}}));
  EXPECT_EQ(written.bytes, ">Homo sapiens\n" + std::string(60, 'C') + "\nC\n>b\n");
  EXPECT_TRUE(written.changes.empty());
}

// A name of blanks counts as none, and the number is the sequence's place in the list, here 2.
TEST(FastaWriter, AnUnnamedSequenceIsNamedByItsNumber) {
  const WriteResult written = writeAlignment(Format::Fasta, recordsOf({{"a", "AC"}, {" ", "GT"}}));
  EXPECT_EQ(written.bytes, ">a\nAC\n>seq2\nGT\n");
  EXPECT_EQ(written.changes,
            std::vector<std::string>{"sequence 2 has no name; it is written as \"seq2\""});
}

// The tab becomes '_' and the '>' among the residues X. Both records keep the name "a_b", since
// equal names are allowed here, unlike in Clustal. The three changes are two names and one
// residue; writing '.' as '-' is not reported.
TEST(FastaWriter, ChangesAreReported) {
  const WriteResult written =
      writeAlignment(Format::Fasta, recordsOf({{"a\tb", "AC>G"}, {"a\tb", "A.C"}}));
  EXPECT_EQ(written.bytes, ">a_b\nACXG\n>a_b\nA-C\n");
  ASSERT_EQ(written.changes.size(), 3u);
  EXPECT_EQ(written.changes[1], "sequence 1: 1 residue that FASTA cannot hold written as X");
}

// 130 residues take lines of 60, 60 and 10, which must join again, and two records of one name
// must stay two.
TEST(FastaWriter, ReadsBack) {
  checkWriteRead(Format::Fasta, {{"a b", "AC-GT"}, {"a b", std::string(130, 'T')}},
                 {{"a b", "AC-GT"}, {"a b", std::string(130, 'T')}});
}

}  // namespace
}  // namespace koru::alignment::test
