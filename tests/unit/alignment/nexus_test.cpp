/*
 * Tests NEXUS in both directions: blocks, quoting, comments and FORMAT settings on the way in, and
 * quoting, data type and replaced residues on the way out. The reader holds the matrix to NTAX and
 * NCHAR, so most damaged files here differ from a good one in a count, a name or a missing end.
 * The round trips join the two halves, since what the writer quotes or replaces has to come back
 * through the reader.
 */
#include <gtest/gtest.h>

#include "tests/unit/alignment/read_cases.h"

namespace koru::alignment::test {
namespace {

TEST(NexusReader, Cases) {
  // The symbols set in FORMAT decide how residues are read. With GAP=* the line "A*G" gives "A-G".
  // With MATCHCHAR=. the row "..-A" takes its first two sites from "ACGT" above it and becomes
  // "AC-A". Missing data stays as the file has it, so under MISSING=N both "NN" and "nn" are kept
  // and are not turned into gaps. In interleaved blocks t2_the_name continues 't2 the name', and
  // the name is kept as the first block spells it, so t3_x keeps its '_'.
  checkReadCases(
      Format::Nexus,
      {
          {"DATA block, quoted names, comments, missing data kept",
           "#NEXUS\n[written by hand]\nBEGIN DATA;\n  DIMENSIONS NTAX=2 NCHAR=6;\n"
           "  FORMAT DATATYPE=DNA MISSING=? GAP=-;\n  MATRIX\n"
           "  'Homo sapiens'  ACG?-T [a comment]\n  'it''s'  ACGTTT\n  ;\nEND;\n",
           {{"Homo sapiens", "ACG?-T"}, {"it's", "ACGTTT"}}},
          {"lower case keywords, sequences over lines",
           "#nexus\nbegin data;\ndimensions ntax=2 nchar=8;\nformat datatype=protein;\nmatrix\n"
           "a MKVL\nLLAA\nb MK-- --AA\n;\nend;\n",
           {{"a", "MKVLLLAA"}, {"b", "MK----AA"}}},
          {"interleaved, a name on its own line",
           "#NEXUS\nBEGIN DATA;\nDIMENSIONS NTAX=2 NCHAR=6;\nFORMAT INTERLEAVE GAP=*;\nMATRIX\n"
           "a ACG\nb\nA*G\n\na TTT\nb CCC\n;\nEND;\n",
           {{"a", "ACGTTT"}, {"b", "A-GCCC"}}},
          {"interleaved, an unquoted '_' the blank of a quoted name",
           "#NEXUS\nBEGIN DATA;\nDIMENSIONS NTAX=3 NCHAR=4;\nFORMAT INTERLEAVE;\nMATRIX\n"
           "'t2 the name' AC\nt3_x AC\n'a_b' AC\n\nt2_the_name GT\n't3 x' GT\n'a_b' GT\n;\nEND;\n",
           {{"t2 the name", "ACGT"}, {"t3_x", "ACGT"}, {"a_b", "ACGT"}}},
          {"MATCHCHAR refers to the first sequence, INTERLEAVE=NO",
           "#NEXUS\nBEGIN DATA;\nDIMENSIONS NTAX=2 NCHAR=4;\n"
           "FORMAT MATCHCHAR=. INTERLEAVE=NO;\nMATRIX\na ACGT\nb ..-A\n;\nEND;\n",
           {{"a", "ACGT"}, {"b", "AC-A"}}},
          {"TAXA and CHARACTERS blocks, a TREES block after",
           "#NEXUS\nBEGIN TAXA;\nDIMENSIONS NTAX=2;\nTAXLABELS a b;\nEND;\n"
           "BEGIN CHARACTERS;\nDIMENSIONS NCHAR=3;\nFORMAT DATATYPE=DNA;\nMATRIX\na ACG\nb AC-\n;\n"
           "END;\nBEGIN TREES;\nTREE t = (a,b);\nEND;\n",
           {{"a", "ACG"}, {"b", "AC-"}}},
          {"MISSING=N as seqret writes it: missing data is no gap, in either case",
           "#NEXUS\nbegin data;\ndimensions ntax=2 nchar=10;\nformat missing=N gap=- "
           "datatype=DNA;\nmatrix\nseqA ACGTNNACGT\nseqB ACGTnn-CGT\n;\nend;\n",
           {{"seqA", "ACGTNNACGT"}, {"seqB", "ACGTnn-CGT"}}},
          {"MISSING=X in a protein",
           "#NEXUS\nbegin data;\ndimensions ntax=1 nchar=5;\n"
           "format datatype=protein missing=X gap=-;\nmatrix\np MKX-X\n;\nend;\n",
           {{"p", "MKX-X"}}},
      });
}

TEST(NexusReader, Damaged) {
  checkDamagedCases(
      Format::Nexus,
      {
          {"no #NEXUS", "BEGIN DATA;\nEND;\n", "does not begin with #NEXUS"},
          {"no data block", "#NEXUS\nBEGIN TREES;\nEND;\n", "no DATA or CHARACTERS block"},
          {"cut inside the matrix",
           "#NEXUS\nBEGIN DATA;\nDIMENSIONS NTAX=2 NCHAR=4;\nMATRIX\na ACGT\nb AC",
           "ends inside the MATRIX"},
          {"cut before END", "#NEXUS\nBEGIN DATA;\nDIMENSIONS NTAX=1 NCHAR=2;\nMATRIX\na AC\n;\n",
           "ends inside the DATA block"},
          {"fewer sequences than NTAX",
           "#NEXUS\nBEGIN DATA;\nDIMENSIONS NTAX=3 NCHAR=2;\nMATRIX\na AC\nb AC\n;\nEND;\n",
           "the MATRIX holds 2 sequences, NTAX gives 3"},
          {"more sequences than NTAX",
           "#NEXUS\nBEGIN DATA;\nDIMENSIONS NTAX=1 NCHAR=2;\nMATRIX\na AC\nb AC\n;\nEND;\n",
           "more sequences than NTAX gives"},
          {"a sequence shorter than NCHAR",
           "#NEXUS\nBEGIN DATA;\nDIMENSIONS NTAX=2 NCHAR=4;\nFORMAT INTERLEAVE;\nMATRIX\na ACGT\nb "
           "AC\n;\nEND;\n",
           "sequence 2 (b) holds 2 sites, NCHAR gives 4"},
          {"a name without residues",
           "#NEXUS\nBEGIN DATA;\nDIMENSIONS NTAX=2 NCHAR=2;\nFORMAT INTERLEAVE;\nMATRIX\na "
           "AC\nb\n;\nEND;\n",
           "sequence 2 (b) holds 0 sites"},
          {"no NCHAR", "#NEXUS\nBEGIN DATA;\nDIMENSIONS NTAX=1;\nMATRIX\na AC\n;\nEND;\n",
           "without NCHAR"},
          {"an open comment", "#NEXUS\nBEGIN DATA; [ never closed\n", "inside a comment"},
          {"an open quote", "#NEXUS\nBEGIN DATA;\nDIMENSIONS NTAX=1 NCHAR=2;\nMATRIX\n'a AC\n",
           "inside a quoted name"},
          {"sets of residues",
           "#NEXUS\nBEGIN DATA;\nDIMENSIONS NTAX=1 NCHAR=2;\nMATRIX\na A{CG}\n;\nEND;\n",
           "line 5: sets of residues"},
          {"interleaved blocks that disagree",
           "#NEXUS\nBEGIN DATA;\nDIMENSIONS NTAX=2 NCHAR=4;\nFORMAT INTERLEAVE;\nMATRIX\na AC\nb "
           "AC\nb GT\na GT\n;\nEND;\n",
           "line 8: \"b\" where the first block has \"a\""},
          {"a quoted '_' is no blank",
           "#NEXUS\nBEGIN DATA;\nDIMENSIONS NTAX=1 NCHAR=4;\nFORMAT INTERLEAVE;\nMATRIX\n'a b' AC\n"
           "'a_b' GT\n;\nEND;\n",
           "line 7: \"a_b\" where the first block has \"a b\""},
      });
}

TEST(NexusWriter, QuotesNamesAndTellsTheDataType) {
  const WriteResult written = writeAlignment(
      Format::Nexus, recordsOf({{"Homo sapiens", "ACGT"}, {"it's", "AC"}, {"plain", "UUU-"}}));
  // The longest sequence sets NCHAR=4, so "AC" is padded to "AC--". Residues start one blank after
  // the longest name as written: 'Homo sapiens' takes 14 characters with its quotes, and the quote
  // inside 'it''s' is doubled. The type is judged over the whole file: T in one sequence and U in
  // another make it PROTEIN.
  EXPECT_EQ(
      written.bytes,
      "#NEXUS\n\nBEGIN DATA;\n  DIMENSIONS NTAX=3 NCHAR=4;\n  FORMAT DATATYPE=PROTEIN GAP=-;\n"
      "  MATRIX\n'Homo sapiens' ACGT\n'it''s'        AC--\nplain          UUU-\n  ;\nEND;\n");
  // Gaps, small letters and ambiguity letters such as r and y leave a sequence DNA, and U without
  // T makes it RNA. M, K and V are ambiguity letters as well, so it is the L that makes "MKVL" a
  // protein. T and U together fit neither nucleotide type.
  const std::vector<std::pair<std::string, std::string>> types = {
      {"ACGTN-rykm", "DNA"}, {"ACGU-", "RNA"}, {"MKVL", "PROTEIN"}, {"ACGTU", "PROTEIN"}};
  // The blank after the type makes the whole word match, not just its beginning.
  for (const auto& [residues, type] : types)
    EXPECT_NE(writeAlignment(Format::Nexus, recordsOf({{"a", residues}}))
                  .bytes.find("DATATYPE=" + type + " "),
              std::string::npos)
        << residues;
}

TEST(NexusWriter, RoundTrips) {
  // The sequences are five sites long each, so no padding is added and the records must come back
  // unchanged, the '?' and '*' among them.
  const NamedResidues records = {
      {"Homo sapiens", "AC-GT"}, {"it's (x)", "MKVL*"}, {"a_b", "?????"}};
  checkWriteRead(Format::Nexus, records, records);
}

TEST(NexusWriter, ResiduesItCannotHoldAreReported) {
  // In a matrix ';' would end the data and '[' would open a comment, so the residues could not be
  // read back. Each one is replaced by one X, which keeps the sites in their columns: six
  // characters go in and six come out.
  const WriteResult written = writeAlignment(Format::Nexus, recordsOf({{"a", "A;C[G]"}}));
  EXPECT_EQ(written.changes,
            std::vector<std::string>{"sequence 1: 3 residues that NEXUS cannot hold written as X"});
  checkWriteRead(Format::Nexus, {{"a", "A;C[G]"}}, {{"a", "AXCXGX"}});
}

}  // namespace
}  // namespace koru::alignment::test
