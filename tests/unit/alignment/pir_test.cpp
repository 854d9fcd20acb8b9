/*
 * Tests the PIR reader: a header of a known kind, a title line, then residues up to a closing '*'.
 * PIR and FASTA both start with '>', so the tests also fix which headers count as PIR and how
 * FASTA names that look like them are written.
 */
#include <gtest/gtest.h>

#include "tests/unit/alignment/read_cases.h"

namespace koru::alignment::test {
namespace {

TEST(PirReader, Cases) {
  // The line after the header is taken as the title even when it is empty, as for a. Only the last
  // '*' closes a sequence: "MK VL", "L*A" and "AA *" give "MKVLL*AAA".
  checkReadCases(
      Format::Pir,
      {
          {"a protein, the title line passed over",
           ">P1;seqA\nkinase fragment\nMKV-LLA*\n",
           {{"seqA", "MKV-LLA"}}},
          {"residues over lines, blanks and a '*' before the last kept",
           ">F1;a\n\nMK VL\nL*A\n  AA *  \n>DL;b b\ntitle\nAC.GT\n*\n",
           {{"a", "MKVLL*AAA"}, {"b b", "AC-GT"}}},
          {"an empty sequence, every kind of header",
           ">XX;e\nt\n*\n>P1;p\nt\nA*\n>F1;f\nt\nA*\n>DL;d\nt\nA*\n>DC;c\nt\nA*\n>RL;r\nt\nA*\n"
           ">RC;q\nt\nA*\n>N3;n\nt\nA*\n>N1;m\nt\nA*\n",
           {{"e", ""},
            {"p", "A"},
            {"f", "A"},
            {"d", "A"},
            {"c", "A"},
            {"r", "A"},
            {"q", "A"},
            {"n", "A"},
            {"m", "A"}}},
      });
  // A '>' line of another kind is FASTA.
  EXPECT_EQ(detectFormat(">P2;seqA\nMKV\n"), Format::Fasta);
  // The kind is matched in capitals, so "p1" does not make a PIR file.
  EXPECT_EQ(detectFormat(">p1;seqA\nMKV\n"), Format::Fasta);
}

// A FASTA name that would begin a PIR file is written with '_' before it.
TEST(PirReader, FastaNamesAreNotTakenForPir) {
  // Without the '_' the line "MKV*" would be taken for a title when read back.
  checkWriteRead(Format::Fasta, {{"P1;seqA", "MKV*"}, {"F1;b", "MK"}},
                 {{"_P1;seqA", "MKV*"}, {"_F1;b", "MK"}});
}

TEST(PirReader, Damaged) {
  // A sequence ends at the next '>' line or the end of the file, and the '*' is looked for there,
  // so the error names the sequence that lacks it.
  checkDamagedCases(
      Format::Pir,
      {
          {"no '*' at the end", ">P1;a\nt\nMKV\n>P1;b\nt\nMK*\n",
           "the residues of sequence 1 (a) do not end with '*'"},
          {"no '*' in the last", ">P1;a\nt\nMKV*\n>P1;b\nt\nMK\n", "sequence 2 (b) do not end"},
          {"no title line", ">P1;a", "line 1: the file ends before the title line"},
          {"another kind after the first", ">P1;a\nt\nM*\n>seq\nM\n",
           "line 4: a header that is not '>P1;' and a name"},
          {"residues first", "MKV\n>P1;a\nt\nM*\n", "line 1: residues before"},
          {"no header", "\n\n", "no '>' line"},
      });
}

}  // namespace
}  // namespace koru::alignment::test
