/*
 * Tests MSF in both directions: files read into names and residues, damaged files with the errors
 * they give, and the text the writer makes. The header before "//" declares the names and lengths,
 * and the blocks after it are held to them. An undeclared name or too few residues fails the read,
 * while a checksum that does not match leaves it successful and adds a note.
 */
#include <gtest/gtest.h>

#include "tests/unit/alignment/read_cases.h"

namespace koru::alignment::test {
namespace {

// Declares a and b with 12 sites each and ends after the "//", so a case appends just its blocks.
// The "oo" after a name is not part of it.
const std::string Header =
    "!!NA_MULTIPLE_ALIGNMENT 1.0\n\n  x.msf  MSF: 12  Type: N  Check: 1234  ..\n\n"
    " Name: a  oo  Len: 12  Check: 1  Weight: 1.00\n Name: b  oo  Len: 12  Check: 2  Weight: 1.00\n"
    "\n//\n\n";

TEST(MsfReader, Cases) {
  // In the first case a is made of "ACGT.ACGTA" and "CC", 10 + 2 = 12 sites. The lines of column
  // numbers add nothing, and '.' and '~' both come back as '-'.
  checkReadCases(
      Format::Msf,
      {
          {"blocks under column numbers, '.' and '~' gaps",
           Header + "      1             10\na  ACGT.ACGTA\nb  ~~GTAAC.TA\n\n      11 12\na  CC\nb "
                    " G~\n",
           {{"a", "ACGT-ACGTACC"}, {"b", "--GTAAC-TAG-"}}},
          {"free text before the MSF line, no !! line",
           "PileUp of: *.pep\n\n MSF: 3  Type: P  Check: 1 ..\n Name: p Len: 3 Check: 1 Weight: 1\n"
           "//\np MKV\n",
           {{"p", "MKV"}}},
      });
}

TEST(MsfReader, Damaged) {
  // A short sequence is reported by number and name with both lengths: b holds 4 of its 12 sites
  // when the file is cut, and 0 when it has no line in the blocks.
  checkDamagedCases(
      Format::Msf,
      {
          {"no MSF line", "Name: a Len: 3\n//\na ACG\n", "no MSF line"},
          {"no //", " MSF: 3 Type: N Check: 1 ..\n Name: a Len: 3\n", "ends before the \"//\""},
          {"no names", " MSF: 3 Type: N Check: 1 ..\n//\na ACG\n", "names no sequences"},
          {"a Name: line without Len:", " MSF: 3 Type: N Check: 1 ..\n Name: a\n//\n",
           "without Len:"},
          {"a name twice", " MSF: 3 Type: N Check: 1 ..\n Name: a Len: 3\n Name: a Len: 3\n//\n",
           "a second sequence named \"a\""},
          {"a line of another name", Header + "a ACGTACGTACGT\nc ACGTACGTACGT\n",
           "\"c\" is not named in the header"},
          {"cut short", Header + "a ACGTACGTACGT\nb ACGT",
           "sequence 2 (b) holds 4 sites, its Len: 12"},
          {"a name without residues", Header + "a ACGTACGTACGT\n", "sequence 2 (b) holds 0 sites"},
      });
}

// GCG's checksums of the residues as the file holds them, gaps too: those Biopython's gives.
TEST(MsfReader, CheckValuesTheResiduesDoNotGiveAreNoted) {
  // Each argument is a whole field, "Check:" included, so an empty string leaves the field out
  // instead of giving it a bad value.
  auto msf = [](const std::string& total, const std::string& a, const std::string& b) {
    return "!!NA_MULTIPLE_ALIGNMENT 1.0\n\n x.msf  MSF: 12  Type: N  " + total + " ..\n\n" +
           " Name: a  Len: 12  " + a + "  Weight: 1.00\n Name: b  Len: 12  " + b +
           "  Weight: 1.00\n\n//\n\na  ACGT.ACGTA\nb  ~~GTAAC.TA\n\na  CC\nb  G~\n";
  };
  // The total is the sum of the sequence checksums modulo 10000: 5352 + 6178 = 11530, which gives
  // 1530. It is compared with what the residues give, not with the Name: lines, so wrong values
  // there bring no note about the total. A field left out is not compared, but a 0 is a value like
  // another.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {msf("Check: 1530", "Check: 5352", "Check: 6178"), ""},
      {msf("", "", ""), ""},
      {msf("Check: 1530", "Check: 5353", "Check: 6178"),
       "the Check: of sequence 1 (a) does not match its residues"},
      {msf("Check: 1530", "Check: 0", "Check: 0"),
       "the Check: values of 2 sequences do not match their residues, the first sequence 1 (a)"},
      {msf("Check: 0", "Check: 5352", "Check: 6178"),
       "the Check: of the MSF line does not match the residues"},
  };
  for (const auto& [text, note] : cases) {
    const ReadResult result = readAlignment(text);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(namedResidues(result), (NamedResidues{{"a", "ACGT-ACGTACC"}, {"b", "--GTAAC-TAG-"}}));
    // An empty note stands for no notes at all. Otherwise the list must hold exactly this one, so
    // a second note would fail the case.
    EXPECT_EQ(result.notes, note.empty() ? std::vector<std::string>{} : std::vector{note}) << text;
  }
}

TEST(MsfWriter, HeaderNamesAndBlocksOfFifty) {
  // Both records need a change, which makes the two counted at the end: "alpha one" is cut at its
  // blank, and "C" is padded with gaps to 51 sites.
  const WriteResult written =
      writeAlignment(Format::Msf, recordsOf({{"alpha one", std::string(51, 'A')}, {"b", "C"}}));
  // The checksums are those Biopython's GCG checksum gives.
  EXPECT_EQ(written.bytes.substr(0, written.bytes.find("//")),
            "!!NA_MULTIPLE_ALIGNMENT 1.0\n\n KORU MSF: 51  Type: N  Check: 5882 ..\n\n"
            " Name: alpha  Len: 51  Check: 6190  Weight: 1.00\n"
            " Name: b      Len: 51  Check: 9692  Weight: 1.00\n\n");
  // The 51st site goes into a second block, which repeats the names. Residues start two blanks
  // after the longest name.
  EXPECT_NE(written.bytes.find("\nalpha  AAAAAAAAAA AAAAAAAAAA AAAAAAAAAA AAAAAAAAAA AAAAAAAAAA\n"
                               "b      C--------- ---------- ---------- ---------- ----------\n"
                               "\nalpha  A\nb      -\n"),
            std::string::npos)
      << written.bytes;
  EXPECT_EQ(written.changes.size(), 2u);
}

TEST(MsfWriter, RoundTrips) {
  const NamedResidues records = {{"x", "MKV-LL"}, {"y", "MK--LW"}};
  checkWriteRead(Format::Msf, records, records);
  // The writer's checksums must agree with those the reader works out, or reading back would add
  // notes.
  EXPECT_TRUE(readAlignment(writeAlignment(Format::Msf, recordsOf(records)).bytes).notes.empty());
}

}  // namespace
}  // namespace koru::alignment::test
