/*
 * Tests PHYLIP, whose files do not say how they are laid out. The reader has the two counts of the
 * first line to go by: a way of splitting names from residues, sequential or interleaved, fits
 * when each sequence comes to the stated number of sites. Where both layouts fit, the look of the
 * names and residues decides, and a file that stays undecided is refused. The writer tests fix the
 * name column, the blocks and the replaced characters, and check that its files read back.
 */
#include <gtest/gtest.h>

#include "tests/unit/alignment/read_cases.h"

namespace koru::alignment::test {
namespace {

TEST(PhylipReader, Cases) {
  // The count of sites shows where a name ends. "Homo sapieACGT ACGT" has 8 residues after a name
  // of ten characters. Cutting "Homo_sapiens_mito ACGT" at ten would leave far more than 4, so
  // there the name runs to the blank. Digits do not count as sites: "ACGT ACGT 8" is 8 residues,
  // while seq1 keeps its digit.
  checkReadCases(
      Format::Phylip,
      {
          {"strict names of ten, residues right after",
           " 2 8\nHomo sapieACGT ACGT\nPan_troglo--GT AC-T\n",
           {{"Homo sapie", "ACGTACGT"}, {"Pan_troglo", "--GTAC-T"}}},
          {"strict names with a blank inside",
           "2 4\nHomo sap  ACGT\nPan tro   AC-T\n",
           {{"Homo sap", "ACGT"}, {"Pan tro", "AC-T"}}},
          {"relaxed names longer than ten",
           "2 4\nHomo_sapiens_mito ACGT\nPan AC-T\n",
           {{"Homo_sapiens_mito", "ACGT"}, {"Pan", "AC-T"}}},
          {"interleaved, names only in the first block",
           "2 12\na         ACGTAC\nb         ACGTAA\n\nGGGGGG\nTTTTTT\n",
           {{"a", "ACGTACGGGGGG"}, {"b", "ACGTAATTTTTT"}}},
          {"interleaved without a blank line between blocks",
           "2 6\na ACG\nb ACC\n   TTT\n   GGG\n",
           {{"a", "ACGTTT"}, {"b", "ACCGGG"}}},
          {"sequential over several lines",
           "2 12\nalpha     ACGTAC\nGTACGT\nbeta      TTTTTT\nCCCCCC\n",
           {{"alpha", "ACGTACGTACGT"}, {"beta", "TTTTTTCCCCCC"}}},
          {"sequential, a name on its own line",
           "2 4\nalpha\nACGT\nbeta\nAC-T\n",
           {{"alpha", "ACGT"}, {"beta", "AC-T"}}},
          {"'.' is a gap, option letters after the counts", "1 3 I\nx  A.C\n", {{"x", "A-C"}}},
          {"digits among the residues are passed over, in names kept",
           "2 8\nseq1      ACGT ACGT 8\nseq2      AC12GT ACGT\n",
           {{"seq1", "ACGTACGT"}, {"seq2", "ACGTACGT"}}},
      });
}

// Files whose counts fit the interleaved layout too: the reading whose names are names and whose
// residues are residues is taken.
TEST(PhylipReader, SequentialFilesThatTheInterleavedLayoutFits) {
  // Read in sequence, seqA has 4 + 6 + 2 = 12 sites and so has seqB. Interleaved, the first, third
  // and fifth lines give 4 + 2 + 6 = 12, and the others 2 + 8 + 2 = 12 with "TTGG" as a name and
  // "seqB" as residues. The counts cannot settle it, so the words must.
  checkReadCases(Format::Phylip,
                 {
                     {"a name amid the residues, a residue line as a name",
                      "2 12\nseqA      ACGT\nTTGG CA\nGG\nseqB      ACGA\nTTGC CC\nGA\n",
                      {{"seqA", "ACGTTTGGCAGG"}, {"seqB", "ACGATTGCCCGA"}}},
                 });
}

TEST(PhylipReader, AFileThatReadsTwoWaysAlikeIsRefused) {
  // Sequential, aa is "CCggTT" and cc is "AAttGG"; interleaved, aa is "CCccAA" and gg is "TTttGG".
  // Both give two sequences of 6 sites with names of the same kind, so choosing one would be a
  // guess.
  const ReadResult result = readAlignment("2 6\naa CC\ngg TT\ncc AA\ntt GG\n");
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error,
            "the layout is ambiguous: the file reads as sequential and as interleaved");
}

TEST(PhylipReader, Damaged) {
  // Too many residues fail just as too few do: 4 where the count says 2, or 4 where it says 8.
  checkDamagedCases(
      Format::Phylip,
      {
          {"not counts", "two 4\na ACGT\n", "not the number of sequences"},
          {"no sequences", "0 4\n", "no sequences"},
          {"no sites", "2 0\na\nb\n", "no sites"},
          {"fewer lines than sequences", "3 4\na ACGT\nb ACGT\n", "fewer lines than the 3"},
          {"cut short", "2 8\na ACGTACGT\nb ACGT\n", "do not make the 2 sequences of 8 sites"},
          {"more residues than the count", "1 2\na ACGT\n", "do not make"},
          {"a name without residues", "2 4\na ACGT\nb\n", "do not make"},
      });
}

TEST(PhylipWriter, NamesInAColumnOfTenInterleavedBlocks) {
  const WriteResult written =
      writeAlignment(Format::Phylip, recordsOf({{"alpha", std::string(61, 'A')}, {"b", "C"}}));
  // A line holds 60 sites in groups of ten, so the 61st begins a second block. There ten blanks
  // take the place of the name.
  EXPECT_EQ(written.bytes,
            "2 61\n"
            "alpha     AAAAAAAAAA AAAAAAAAAA AAAAAAAAAA AAAAAAAAAA AAAAAAAAAA AAAAAAAAAA\n"
            "b         C--------- ---------- ---------- ---------- ---------- ----------\n"
            "\n"
            "          A\n"
            "          -\n");
  EXPECT_EQ(written.changes,
            std::vector<std::string>{"1 shorter sequence padded with gaps to 61 residues"});
}

TEST(PhylipWriter, LongNamesKeepABlankAfterThem) {
  const WriteResult written =
      writeAlignment(Format::Phylip, recordsOf({{"Homo_sapiens", "AC"}, {"b", "GT"}}));
  // The name has 12 characters, so the column grows to 13 for both rows and the residues stay
  // aligned.
  EXPECT_EQ(written.bytes, "2 2\nHomo_sapiens AC\nb            GT\n");
}

TEST(PhylipWriter, NamesFixed) {
  // The first name is cut at its blank and its parentheses become '_', which makes it equal to the
  // second; the later one then gets "_2". The empty name is replaced by one made from its
  // position, 3.
  checkWriteRead(Format::Phylip, {{"H.(mito) sapiens", "AC"}, {"H._mito_", "GT"}, {"", "TT"}},
                 {{"H._mito_", "AC"}, {"H._mito__2", "GT"}, {"seq3", "TT"}});
}

TEST(PhylipWriter, DigitsAmongTheResiduesAreWrittenAsX) {
  // The reader passes over digits, so "AC1T" written as it is would read back one site short. The
  // X holds the place.
  const WriteResult written = writeAlignment(Format::Phylip, recordsOf({{"a", "AC1T"}}));
  EXPECT_EQ(written.bytes, "1 4\na         ACXT\n");
  EXPECT_EQ(written.changes,
            std::vector<std::string>{"sequence 1: 1 residue that PHYLIP cannot hold written as X"});
}

TEST(PhylipWriter, RoundTrips) {
  // Each sequence has 131 sites, so the file has blocks of 60, 60 and 11, and one sequence is
  // nothing but gaps.
  const NamedResidues records = {{"x", std::string(130, 'A') + "-"},
                                 {"y", "C" + std::string(130, 'c')},
                                 {"z", std::string(131, '-')}};
  checkWriteRead(Format::Phylip, records, records);
}

// Blocks whose words read as names and residues alike either way: the sequential reading fits
// too, its second sequence begun on a line of the second block.
TEST(PhylipWriter, InterleavedBlocksThatTheSequentialLayoutFitsReadBack) {
  // Read in sequence, the first record would take its 60 sites and the whole next line, 10 letters
  // of the name and 60 residues, which makes 130. The second would then start at "Acgtacgtac" as
  // its name and get 50 + 60 + 10 + 10 = 130.
  const NamedResidues records = {{"a", std::string(60, 'A') + "Acgtacgtac" + std::string(60, 'A')},
                                 {"Abcdefghij", std::string(130, 'C')}};
  checkWriteRead(Format::Phylip, records, records);
}

}  // namespace
}  // namespace koru::alignment::test
