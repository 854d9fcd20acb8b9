/*
 * Checks Clustal reading and writing from literal texts: valid files, damaged files with the error
 * each one gives, limits, and the exact bytes the writer produces. The tables go through the
 * shared helpers checkReadCases, checkDamagedCases and checkWriteRead, while tests of limits,
 * bytes and change reports call readAlignment or writeAlignment themselves. Round trips join both
 * halves, so a change to the written layout has to stay readable by the reader.
 */
#include <gtest/gtest.h>

#include "tests/unit/alignment/read_cases.h"

namespace koru::alignment::test {
namespace {

// The count at a line end is a running total without gaps: AC-G gives 3, and the T of the next
// block makes it 4, while y stays at 4 because its second block holds only a gap. A name that
// occurs twice within one block makes two records.
TEST(ClustalReader, Cases) {
  checkReadCases(
      Format::Clustal,
      {
          {"two blocks with a conservation line",
           "CLUSTAL O(1.2.4) multiple sequence alignment\n\n\n"
           "seq1      AC-GT\nseq2      ACTGT\n          ** **\n\n"
           "seq1      AA\nseq2      A-\n          *\n",
           {{"seq1", "AC-GTAA"}, {"seq2", "ACTGTA-"}}},
          {"MUSCLE header, counts at the line ends",
           "MUSCLE (3.8) multiple sequence alignment\n\nx  AC-G 3\ny  ACTG 4\n\nx  T 4\ny  - 4\n",
           {{"x", "AC-GT"}, {"y", "ACTG-"}}},
          {"residues in groups, CR LF, no final line end",
           "CLUSTAL W(1.4) multiple sequence alignment\r\n\r\nHBB  --VH LTPE\r\nHBA  ---- VLSP",
           {{"HBB", "--VHLTPE"}, {"HBA", "----VLSP"}}},
          {"'.' is a gap", "CLUSTAL\n\na  A.C\nb  AAC\n", {{"a", "A-C"}, {"b", "AAC"}}},
          {"one name twice", "CLUSTAL\n\na  AC\na  GT\n", {{"a", "AC"}, {"a", "GT"}}},
      });
}

TEST(ClustalReader, Damaged) {
  checkDamagedCases(
      Format::Clustal,
      {
          {"no header", "seq1 ACGT\n", "no Clustal header"},
          {"a name without residues", "CLUSTAL\n\na  AC\nb\n", "line 4: a name without residues"},
          {"cut inside the last block", "CLUSTAL\n\na  AC\nb  AC\n\na  GG\n",
           "block 2 holds 1 sequences, the first 2"},
          {"a block with another name", "CLUSTAL\n\na  AC\nb  AC\n\na  GG\nc  GG\n",
           "line 7: \"c\" where the first block has \"b\""},
          {"a block with more lines", "CLUSTAL\n\na  AC\n\na  GG\nb  GG\n",
           "more sequences than in the first block"},
          {"a count that disagrees", "CLUSTAL\n\na  AC-G 4\n", "the count at the end"},
          {"lengths that differ", "CLUSTAL\n\na  ACG\nb  AC\n", "sequence 2 (b) holds 2 sites"},
          {"no sequences", "CLUSTAL W\n\n\n", "no sequences"},
          {"a second alignment", "CLUSTAL\n\na  AC\n\nCLUSTAL\n\na  AC\n", "a second alignment"},
      });
}

// Four sequences of 20 residues, in two blocks of 10, meet limits of 3 records and 12 residues.
// The reader still has to count everything that it does not keep.
TEST(ClustalReader, CountsWhatIsBeyondTheLimits) {
  std::string text = "CLUSTAL\n\n";
  for (int block = 0; block < 2; ++block) {
    for (int i = 1; i <= 4; ++i) text += "s" + std::to_string(i) + "  ACGTACGTAC\n";
    text += "\n";
  }
  const ReadResult result =
      readAlignment(text, Limits{.records = 3, .residues = 12, .nameLength = 64});
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.recordsInFile, 4u);
  ASSERT_EQ(result.records.size(), 3u);
  // All 10 residues of the first block and 2 of the second: the limit applies to the joined
  // sequence, not to each block.
  EXPECT_EQ(result.records[2].residues, "ACGTACGTACAC");
  EXPECT_EQ(result.records[2].fullLength, 20u);
}

// Names are padded to the longest one plus six blanks, here 4 + 6 = 10 columns. The 61 sites split
// into 60 and 1, and the 59 gaps added to "b" into 58 and 1. Only the first column is alike in
// both, hence one '*'; blank marks are written out too, so the last line is 10 + 1 blanks.
TEST(ClustalWriter, BlocksOfSixtyPaddedUnderConservationLinesNamedByTheFirstWord) {
  const WriteResult written = writeAlignment(
      Format::Clustal, recordsOf({{"Homo sapiens", std::string(61, 'A')}, {"b", "AC"}}));
  EXPECT_EQ(written.bytes,
            "CLUSTAL multiple sequence alignment written by KORU\n\n\n"
            "Homo      " +
                std::string(60, 'A') +
                "\n"
                "b         AC" +
                std::string(58, '-') + "\n" + std::string(10, ' ') + "*" + std::string(59, ' ') +
                "\n\n"
                "Homo      A\n"
                "b         -\n" +
                std::string(11, ' ') + "\n");
  EXPECT_EQ(written.changes,
            (std::vector<std::string>{
                "sequence 1 \"Homo sapiens\" is written as \"Homo\" (Clustal names are one word)",
                "1 shorter sequence padded with gaps to 61 residues"}));
}

// The marks under a column: '*' the same residue, ':' and '.' amino acids of a strong or a weak
// group, a blank for a gap or for nucleotides that differ.
TEST(ClustalWriter, ConservationMarks) {
  // Column by column, L/L is '*', S/T ':' and S/G '.', while L/gap and F/A stay blank; k/K is '*'
  // because case is ignored. In the nucleotide pair A/T gets a blank.
  const std::vector<std::pair<NamedResidues, std::string>> cases = {
      {{{"a", "LSSLFk"}, {"b", "LTG-AK"}}, "*:.  *"},
      {{{"a", "AAcg"}, {"b", "ATCG"}}, "* **"},
  };
  for (const auto& [records, marks] : cases) {
    const std::string bytes = writeAlignment(Format::Clustal, recordsOf(records)).bytes;
    // The line end and seven blanks (a name of one letter plus six) pin the marks to a whole line,
    // so that leading marks cannot go missing unnoticed.
    EXPECT_TRUE(bytes.ends_with("\n" + std::string(7, ' ') + marks + "\n")) << bytes;
  }
}

TEST(ClustalWriter, NamesThatReadBackAsOneOrAsAHeader) {
  const NamedResidues records = {{"a b", "A"}, {"a  c", "C"}, {"CLUSTAL", "G"}, {"", "T"}};
  checkWriteRead(Format::Clustal, records,
                 {{"a", "A"}, {"a_2", "C"}, {"_CLUSTAL", "G"}, {"seq4", "T"}});
  const WriteResult written = writeAlignment(Format::Clustal, recordsOf(records));
  // Sequence 2 is reported twice, since cutting "a  c" to its first word is what makes it collide
  // with sequence 1.
  EXPECT_EQ(written.changes,
            (std::vector<std::string>{
                "sequence 1 \"a b\" is written as \"a\" (Clustal names are one word)",
                "sequence 2 \"a  c\" is written as \"a\" (Clustal names are one word)",
                "sequence 2 \"a\" is written as \"a_2\" (an earlier sequence has that name)",
                "sequence 3 \"CLUSTAL\" is written as \"_CLUSTAL\" (Clustal reads that name as a "
                "keyword)",
                "sequence 4 has no name; it is written as \"seq4\""}));
}

// The 106 sites need two blocks. In the second, G faces c throughout, so its conservation line is
// all blanks and must not be read as a sequence; the lower case of y has to survive.
TEST(ClustalWriter, RoundTrips) {
  const NamedResidues records = {{"x", "AC--GT" + std::string(100, 'G')},
                                 {"y", "ACTTGT" + std::string(100, 'c')}};
  checkWriteRead(Format::Clustal, records, records);
}

}  // namespace
}  // namespace koru::alignment::test
