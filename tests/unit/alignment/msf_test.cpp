#include <gtest/gtest.h>

#include "tests/unit/alignment/read_cases.h"

namespace koru::alignment::test {
namespace {

const std::string Header =
    "!!NA_MULTIPLE_ALIGNMENT 1.0\n\n  x.msf  MSF: 12  Type: N  Check: 1234  ..\n\n"
    " Name: a  oo  Len: 12  Check: 1  Weight: 1.00\n Name: b  oo  Len: 12  Check: 2  Weight: 1.00\n"
    "\n//\n\n";

TEST(MsfReader, Cases) {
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

TEST(MsfWriter, HeaderNamesAndBlocksOfFifty) {
  const WriteResult written =
      writeAlignment(Format::Msf, recordsOf({{"alpha one", std::string(51, 'A')}, {"b", "C"}}));
  // The checksums are those Biopython's GCG checksum gives.
  EXPECT_EQ(written.bytes.substr(0, written.bytes.find("//")),
            "!!NA_MULTIPLE_ALIGNMENT 1.0\n\n KORU MSF: 51  Type: N  Check: 5882 ..\n\n"
            " Name: alpha  Len: 51  Check: 6190  Weight: 1.00\n"
            " Name: b      Len: 51  Check: 9692  Weight: 1.00\n\n");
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
}

}  // namespace
}  // namespace koru::alignment::test
