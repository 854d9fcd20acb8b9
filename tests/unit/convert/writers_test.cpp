/*
 * Checks the exact text that three alignment writers produce from small tables built in memory.
 * The helpers at the top make records and tables, each test hands one to a writer, and the result
 * is compared byte for byte, CR LF line ends included. The writers differ in which residues they
 * keep, how they break lines at sixty residues and what they put after a full last line, so the
 * lengths chosen lie on and around those limits.
 */
#include <gtest/gtest.h>

#include <string>

#include "convert/clustal/clustal_writer.h"
#include "convert/lwl85/lwl85_writer.h"
#include "convert/phylip/phylip_writer.h"

namespace koru {
namespace {

ConverterRecord sequence(const std::string& name, const std::string& residues) {
  ConverterRecord record;
  record.outName = name;
  record.residues.assign(residues.begin(), residues.end());
  return record;
}

// PHYLIP and LWL85 cases pass the number of sites to be written; the Clustal cases pass 0 and
// still expect all their letters, so that writer must go by the residues themselves.
ConverterTable tableOf(std::initializer_list<ConverterRecord> sequences, int siteCount,
                       uint8_t type = 'N') {
  ConverterTable table;
  table.sequences = sequences;
  table.siteCount = siteCount;
  table.mainType = type;
  return table;
}

std::string repeat(std::size_t count, char c) {
  return std::string(count, c);
}

// --- PHYLIP ---

TEST(PhylipWriter, ThreeSequencesOf130Sites) {
  const std::string residues = repeat(130, 'A');
  const auto out =
      writePhylip(tableOf({sequence("ALPHA     ", residues), sequence("BETA      ", residues),
                           sequence("GAMMA     ", residues)},
                          130));
  // 130 sites break into lines of 60, 60 and 10.
  const std::string block =
      repeat(60, 'A') + "\r\n" + repeat(60, 'A') + "\r\n" + repeat(10, 'A') + "\r\n";
  // The first residues stand on the name's line, as in PHYLIP's own sequential files.
  EXPECT_EQ(out, "3     130\r\nALPHA     " + block + "BETA      " + block + "GAMMA     " + block);
}

// When the sites fill the last line exactly, its line end must also be the end of the sequence; a
// second one would show up as an empty line between sequences.
TEST(PhylipWriter, NoEmptyLineAfterAMultipleOfSixty) {
  for (const int sites : {60, 120}) {
    const std::string residues = repeat(static_cast<std::size_t>(sites), 'C');
    const auto out =
        writePhylip(tableOf({sequence("A         ", residues), sequence("B         ", residues),
                             sequence("C         ", residues)},
                            sites));
    EXPECT_EQ(out.find("\r\n\r\n"), std::string::npos) << sites;
    EXPECT_EQ(out.substr(out.size() - 2), "\r\n");
  }
  const auto one = writePhylip(tableOf({sequence("A         ", repeat(60, 'G'))}, 60));
  EXPECT_EQ(one, "1     60\r\nA         " + repeat(60, 'G') + "\r\n");
}

TEST(PhylipWriter, KoruGapsBecomePhylipGaps) {
  // The literal is split after \xDE because a hex escape takes in every hex digit that follows,
  // and the c would become part of it. Blank, =, full stop, - and the byte 0xDE each come out as
  // -, while ? and N stay.
  const auto out = writePhylip(tableOf({sequence("SEQ       ",
                                                 "A C=G.T-A\xDE"
                                                 "c?N")},
                                       13));
  EXPECT_EQ(out, "1     13\r\nSEQ       A-C-G-T-A-c?N\r\n");
}

TEST(PhylipWriter, OnlyTheFirstSiteCountResiduesAreWritten) {
  const auto out = writePhylip(tableOf({sequence("SEQ       ", "ACGTACGT")}, 5));
  // The header keeps five blanks between the two numbers however many digits the second has.
  EXPECT_EQ(out, "1     5\r\nSEQ       ACGTA\r\n");
}

// --- LWL85 ---

TEST(Lwl85Writer, SevenSites) {
  // The name is padded to 59 characters, 5 letters and 54 blanks.
  const std::string name = "FIRST" + repeat(54, ' ');
  const auto out = writeLwl85(tableOf({sequence(name, "ACGTACG")}, 7));
  // The site count is right-aligned in 20 columns. Each group of three has a blank before it, and
  // the seventh residue stands alone in its group, so two ? fill it up.
  EXPECT_EQ(out, repeat(19, ' ') + "7 " + name + "\r\n" + " ACG TAC G??\r\n");
}

TEST(Lwl85Writer, SixtySitesEndWithALineOfOneBlank) {
  const std::string name = repeat(59, 'N');
  const auto out = writeLwl85(tableOf({sequence(name, repeat(60, 'A'))}, 60));
  // The first group is already in place, so the loop adds the other 19: 20 groups of 4 characters
  // make the 80 checked below.
  std::string groups = " AAA";
  for (int g = 1; g < 20; ++g) groups += " AAA";
  EXPECT_EQ(out, repeat(18, ' ') + "60 " + name + "\r\n" + groups + "\r\n \r\n");
  EXPECT_EQ(groups.size(), 80u);
}

TEST(Lwl85Writer, SixtyOneSites) {
  const std::string name = repeat(59, ' ');
  const auto out = writeLwl85(tableOf({sequence(name, repeat(60, 'C') + "G")}, 61));
  std::string groups;
  for (int g = 0; g < 20; ++g) groups += " CCC";
  EXPECT_EQ(out, repeat(18, ' ') + "61 " + name + "\r\n" + groups + "\r\n G??\r\n");
}

TEST(Lwl85Writer, AMultipleOfThreeEndsWithABlankAndEverySequenceGetsTheSameFill) {
  const std::string name = repeat(59, 'X');
  const auto six = writeLwl85(tableOf({sequence(name, "ACGTAC")}, 6));
  // Everything up to the first CR LF is the header. Six residues leave no group to fill, but the
  // blank that would start the next one is still written.
  EXPECT_EQ(six.substr(six.find("\r\n") + 2), " ACG TAC \r\n");
  const auto two = writeLwl85(tableOf({sequence(name, "ACGTA"), sequence(name, "GG-NN")}, 5));
  // Five sites are one short of two groups, so both sequences get a single ?, whatever residues or
  // gaps they hold.
  EXPECT_NE(two.find(" ACG TA?\r\n"), std::string::npos);
  EXPECT_NE(two.find(" GG- NN?\r\n"), std::string::npos);
}

// --- Clustal ---

TEST(ClustalWriter, NucleotideGapsAndOtherCharactersAreLeftOut) {
  // Each string has one character to drop between AC and GT. X is among them here, though it
  // counts as a letter in a protein.
  for (const char* residues : {"AC-GT", "AC GT", "AC.GT", "ACXGT", "AC*GT", "AC1GT"}) {
    const auto out = writeClustal(tableOf({sequence("SEQ       ", residues)}, 0));
    EXPECT_EQ(out, ">SEQ       \r\nACGT\r\n") << residues;
  }
  // U and u are nucleotides: an RNA sequence keeps every residue.
  EXPECT_EQ(writeClustal(tableOf({sequence("S         ", "acgtnryNRYuUxX")}, 0)),
            ">S         \r\nacgtnryNRYuU\r\n");
}

TEST(ClustalWriter, ProteinKeepsEveryLetterOfEitherCase) {
  const auto out = writeClustal(tableOf({sequence("P         ", "MkV*-WxZ u")}, 0, 'P'));
  // The star, the gap and the blank go; x stays, and the case of the letters is unchanged.
  EXPECT_EQ(out, ">P         \r\nMkVWxZu\r\n");
}

TEST(ClustalWriter, LinesOfSixtyLettersWhereverTheGapsStand) {
  // 130 letters and 20 gaps, some of them around the 60th and 120th letter.
  for (const std::size_t shift : {0u, 3u, 59u, 60u, 61u}) {
    std::string residues = repeat(130, 'T');
    // The modulus follows the growing string, so late gaps wrap to the front: with shift 61 the
    // last one goes to 194 % 149 = 45. Lines must be counted in letters kept, not in residues
    // read, or the gaps would shorten them.
    for (std::size_t gap = 0; gap < 20; ++gap)
      residues.insert((shift + gap * 7) % residues.size(), 1, '-');
    ASSERT_EQ(residues.size(), 150u);
    const auto out = writeClustal(tableOf({sequence("S         ", residues)}, 0));
    EXPECT_EQ(out, ">S         \r\n" + repeat(60, 'T') + "\r\n" + repeat(60, 'T') + "\r\n" +
                       repeat(10, 'T') + "\r\n")
        << shift;
  }
}

TEST(ClustalWriter, ASequenceWithoutLettersGivesItsTitleAndAnEmptyLine) {
  EXPECT_EQ(writeClustal(tableOf({sequence("EMPTY     ", "--  ..")}, 0)), ">EMPTY     \r\n\r\n");
  // Sixty letters fill a line, and the closing line still follows, here empty. The PHYLIP writer
  // leaves it out in the same case.
  EXPECT_EQ(writeClustal(tableOf({sequence("SIXTY     ", repeat(60, 'G'))}, 0)),
            ">SIXTY     \r\n" + repeat(60, 'G') + "\r\n\r\n");
}

TEST(ClustalWriter, SequencesKeepTheirOwnLengths) {
  const auto out =
      writeClustal(tableOf({sequence("A         ", "ACG"), sequence("B         ", "ACGTA")}, 0));
  EXPECT_EQ(out, ">A         \r\nACG\r\n>B         \r\nACGTA\r\n");
}

}  // namespace
}  // namespace koru
