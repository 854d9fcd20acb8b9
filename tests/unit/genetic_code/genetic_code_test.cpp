/*
 * Checks the table that gives each codon, ambiguous ones included, a three-letter and a one-letter
 * meaning. parseCodon turns text into letter indexes, entryIndex turns those into a place in the
 * table, and lookUpCodon reads the form asked for. The StandardCode tests start from a freshly
 * built standard code, and many change it with setCodonMeaning or the lines of a code file, then
 * look at the changed entry and its neighbours. The set of amino letters is derived from the
 * one-letter forms, so the tests call rebuildAminoLetters between changing entries and asking for
 * letters.
 */
#include "ops/genetic_code.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace koru {
namespace {

// Both forms are three characters wide: a one-letter code stands between two blanks, and three
// blanks mean that the codon has no single meaning.
struct Meaning {
  const char* codon;
  const char* threeLetter;
  const char* oneLetter;
};

// GoogleTest makes a new fixture object for each test, so changes to code never reach another
// test.
class StandardCode : public ::testing::Test {
 protected:
  void SetUp() override { buildStandardCode(code); }

  std::string three(std::string_view codon) const {
    return lookUpCodon(code, parseCodon(codon), CodonForm::ThreeLetter);
  }
  std::string one(std::string_view codon) const {
    return lookUpCodon(code, parseCodon(codon), CodonForm::OneLetter);
  }
  void expectMeanings(const std::vector<Meaning>& table) const {
    for (const Meaning& m : table) {
      EXPECT_EQ(three(m.codon), m.threeLetter) << m.codon;
      EXPECT_EQ(one(m.codon), m.oneLetter) << m.codon;
    }
  }

  GeneticCode code;
};

TEST(ParseCodon, MapsTheCodonLettersToTheirIndexes) {
  struct Case {
    const char* codon;
    CodonIndexes expected;
  };
  // T or U is 1, C 2, A 3, G 4, Y 5, R 6 and N 7. A lower-case letter, a foreign character or a
  // missing one makes the whole codon invalid, equal to a default CodonIndexes. Characters after
  // the third are ignored, as in ATGC.
  const Case cases[] = {
      {"TCA", {1, 2, 3}}, {"GYR", {4, 5, 6}},  {"NNN", {7, 7, 7}}, {"UUU", {1, 1, 1}},
      {"ttt", {}},        {"TTX", {}},         {"T-A", {}},        {"TT", {}},
      {"TT ", {}},        {"ATGC", {3, 1, 4}},
  };
  for (const Case& c : cases) EXPECT_EQ(parseCodon(c.codon), c.expected) << c.codon;
  EXPECT_FALSE(parseCodon("XAA").valid());
  EXPECT_EQ(GeneticCode::entryIndex({1, 1, 1}), 0);
  EXPECT_EQ(GeneticCode::entryIndex({7, 7, 7}), 342);
  // The indexes less one are digits in base 7: {2, 3, 4} is 1 x 49 + 2 x 7 + 3 = 66, and {7, 7, 7}
  // is the last of 343 entries.
  EXPECT_EQ(GeneticCode::entryIndex({2, 3, 4}), 49 + 14 + 3);
}

TEST_F(StandardCode, TheSixtyFourCodons) {
  expectMeanings({
      {"TTT", "Phe", " F "}, {"TCT", "Ser", " S "}, {"TAT", "Tyr", " Y "}, {"TGT", "Cys", " C "},
      {"TTC", "Phe", " F "}, {"TCC", "Ser", " S "}, {"TAC", "Tyr", " Y "}, {"TGC", "Cys", " C "},
      {"TTA", "Leu", " L "}, {"TCA", "Ser", " S "}, {"TAA", "***", " * "}, {"TGA", "***", " * "},
      {"TTG", "Leu", " L "}, {"TCG", "Ser", " S "}, {"TAG", "***", " * "}, {"TGG", "Trp", " W "},
      {"CTT", "Leu", " L "}, {"CCT", "Pro", " P "}, {"CAT", "His", " H "}, {"CGT", "Arg", " R "},
      {"CTC", "Leu", " L "}, {"CCC", "Pro", " P "}, {"CAC", "His", " H "}, {"CGC", "Arg", " R "},
      {"CTA", "Leu", " L "}, {"CCA", "Pro", " P "}, {"CAA", "Gln", " Q "}, {"CGA", "Arg", " R "},
      {"CTG", "Leu", " L "}, {"CCG", "Pro", " P "}, {"CAG", "Gln", " Q "}, {"CGG", "Arg", " R "},
      {"ATT", "Ile", " I "}, {"ACT", "Thr", " T "}, {"AAT", "Asn", " N "}, {"AGT", "Ser", " S "},
      {"ATC", "Ile", " I "}, {"ACC", "Thr", " T "}, {"AAC", "Asn", " N "}, {"AGC", "Ser", " S "},
      {"ATA", "Ile", " I "}, {"ACA", "Thr", " T "}, {"AAA", "Lys", " K "}, {"AGA", "Arg", " R "},
      {"ATG", "MET", " M "}, {"ACG", "Thr", " T "}, {"AAG", "Lys", " K "}, {"AGG", "Arg", " R "},
      {"GTT", "Val", " V "}, {"GCT", "Ala", " A "}, {"GAT", "Asp", " D "}, {"GGT", "Gly", " G "},
      {"GTC", "Val", " V "}, {"GCC", "Ala", " A "}, {"GAC", "Asp", " D "}, {"GGC", "Gly", " G "},
      {"GTA", "Val", " V "}, {"GCA", "Ala", " A "}, {"GAA", "Glu", " E "}, {"GGA", "Gly", " G "},
      {"GTG", "Val", " V "}, {"GCG", "Ala", " A "}, {"GAG", "Glu", " E "}, {"GGG", "Gly", " G "},
  });
}

TEST_F(StandardCode, AmbiguousThirdLetters) {
  // A meaning is given only where all the codons covered agree: TGY covers TGT and TGC, both Cys,
  // while TGR covers the stop TGA and TGG, Trp, and stays blank.
  expectMeanings({
      {"TTY", "Phe", " F "}, {"TTR", "Leu", " L "}, {"TTN", "   ", "   "}, {"TCY", "Ser", " S "},
      {"TCR", "Ser", " S "}, {"TCN", "Ser", " S "}, {"TAY", "Tyr", " Y "}, {"TAR", "***", " * "},
      {"TAN", "   ", "   "}, {"TGY", "Cys", " C "}, {"TGR", "   ", "   "}, {"TGN", "   ", "   "},
      {"CTY", "Leu", " L "}, {"CTR", "Leu", " L "}, {"CTN", "Leu", " L "}, {"CCY", "Pro", " P "},
      {"CCR", "Pro", " P "}, {"CCN", "Pro", " P "}, {"CAY", "His", " H "}, {"CAR", "Gln", " Q "},
      {"CAN", "   ", "   "}, {"CGY", "Arg", " R "}, {"CGR", "Arg", " R "}, {"CGN", "Arg", " R "},
      {"ATY", "Ile", " I "}, {"ATR", "   ", "   "}, {"ATN", "   ", "   "}, {"ACY", "Thr", " T "},
      {"ACR", "Thr", " T "}, {"ACN", "Thr", " T "}, {"AAY", "Asn", " N "}, {"AAR", "Lys", " K "},
      {"AAN", "   ", "   "}, {"AGY", "Ser", " S "}, {"AGR", "Arg", " R "}, {"AGN", "   ", "   "},
      {"GTY", "Val", " V "}, {"GTR", "Val", " V "}, {"GTN", "Val", " V "}, {"GCY", "Ala", " A "},
      {"GCR", "Ala", " A "}, {"GCN", "Ala", " A "}, {"GAY", "Asp", " D "}, {"GAR", "Glu", " E "},
      {"GAN", "   ", "   "}, {"GGY", "Gly", " G "}, {"GGR", "Gly", " G "}, {"GGN", "Gly", " G "},
  });
}

TEST_F(StandardCode, AmbiguityInTheFirstTwoLettersIsBlankButForYTRAndTRA) {
  expectMeanings({{"YTR", "Leu", " L "}, {"TRA", "***", " * "}});
  const std::string letters = "TCAGYRN";
  int blanks = 0;
  for (char a : letters)
    for (char b : letters)
      for (char c : letters) {
        const std::string codon{a, b, c};
        // Skips the codons whose first two letters are both plain, which have tests of their own:
        // 16 pairs with any of the seven third letters.
        if (codonLetterIndex(static_cast<uint8_t>(a)) < LetterY &&
            codonLetterIndex(static_cast<uint8_t>(b)) < LetterY)
          continue;
        if (codon == "YTR" || codon == "TRA") continue;
        EXPECT_EQ(three(codon), "   ") << codon;
        EXPECT_EQ(one(codon), "   ") << codon;
        ++blanks;
      }
  // Guards the loop itself: 343 - 112 - 2 = 229 codons must have been checked, so a skip that
  // takes too much fails here.
  EXPECT_EQ(blanks, 343 - 16 * 7 - 2);
  // Codons whose members agree are still blank there: YTA and YTG are Leu either way.
  EXPECT_EQ(three("YTA"), "   ");
}

TEST_F(StandardCode, AminoLettersAreTheTwentyOneLettersWithoutStopOrBlank) {
  std::string letters;
  // Going up through the byte values gives the letters in sorted order, whatever the order of the
  // table.
  for (int c = 0; c < 256; ++c)
    if (isAminoLetter(code, static_cast<uint8_t>(c))) letters += static_cast<char>(c);
  EXPECT_EQ(letters, "ACDEFGHIKLMNPQRSTVWY");
}

TEST_F(StandardCode, ChangingAPlainCodonRecomputesItsTwoFoldNeighbours) {
  // Setting a codon also recomputes the entries that have Y or R in place of one of its letters,
  // each from its two members. This can fill an entry that the standard code leaves blank: YTT
  // becomes Leu once TTT equals CTT.
  setCodonMeaning(code, "TTT", CodonForm::ThreeLetter, "Leu");
  EXPECT_EQ(three("TTT"), "Leu");
  EXPECT_EQ(three("TTY"), "   ");  // TTT Leu, TTC Phe
  EXPECT_EQ(three("TYT"), "   ");  // TTT Leu, TCT Ser
  EXPECT_EQ(three("YTT"), "Leu");  // TTT Leu, CTT Leu
  EXPECT_EQ(three("RTT"), "   ");  // ATT Ile, GTT Val
  EXPECT_EQ(three("TRT"), "   ");  // TAT Tyr, TGT Cys
  EXPECT_EQ(three("TTR"), "Leu");  // untouched pair, same value
  // Only the form that was set changes; the N entry is not recomputed.
  EXPECT_EQ(one("TTT"), " F ");
  EXPECT_EQ(one("TTY"), " F ");
  EXPECT_EQ(three("TTN"), "   ");
  EXPECT_EQ(three("NTT"), "   ");
}

TEST_F(StandardCode, ChangingAnAmbiguousCodon) {
  // Y or R: the same step recomputes the entry from its two members.
  setCodonMeaning(code, "TTY", CodonForm::ThreeLetter, "Xyz");
  EXPECT_EQ(three("TTY"), "Phe");
  setCodonMeaning(code, "RTT", CodonForm::OneLetter, " Z ");
  EXPECT_EQ(one("RTT"), "   ");
  // N sticks; its neighbours with Y or R are recomputed from it.
  setCodonMeaning(code, "TTN", CodonForm::ThreeLetter, "Zzz");
  EXPECT_EQ(three("TTN"), "Zzz");
  EXPECT_EQ(three("YTN"), "   ");  // TTN Zzz, CTN Leu
  setCodonMeaning(code, "CTN", CodonForm::ThreeLetter, "Zzz");
  EXPECT_EQ(three("YTN"), "Zzz");
}

TEST_F(StandardCode, ACodeFileLineForATA) {
  // The two forms are set and recomputed separately, and members are compared with regard to case,
  // so ATR can gain a one-letter code while its three-letter form stays blank.
  setCodonMeaning(code, "ATA", CodonForm::ThreeLetter, "Met");
  setCodonMeaning(code, "ATA", CodonForm::OneLetter, " M ");
  EXPECT_EQ(three("ATA"), "Met");
  EXPECT_EQ(one("ATA"), " M ");
  EXPECT_EQ(one("ATR"), " M ");    // ATA and ATG both M
  EXPECT_EQ(three("ATR"), "   ");  // Met and MET differ
}

TEST_F(StandardCode, AnInvalidCodonChangesNothing) {
  const GeneticCode before = code;
  setCodonMeaning(code, "TXT", CodonForm::ThreeLetter, "Bad");
  setCodonMeaning(code, "T", CodonForm::ThreeLetter, "Bad");
  // Comparing the whole table also catches a write that lands in another codon's entry, which
  // looking up the bad codon would not show.
  for (int i = 0; i < CodonEntryCount; ++i) {
    EXPECT_EQ(code.entries[i].threeLetterForm, before.entries[i].threeLetterForm) << i;
    EXPECT_EQ(code.entries[i].oneLetterForm, before.entries[i].oneLetterForm) << i;
  }
}

TEST_F(StandardCode, RebuildingTheStandardCodeUndoesEveryChange) {
  GeneticCode fresh;
  buildStandardCode(fresh);
  setCodonMeaning(code, "TTT", CodonForm::ThreeLetter, "Leu");
  // N entries count for the amino letters too: the 7 stored here is what makes '7' one below.
  setCodonMeaning(code, "TTN", CodonForm::OneLetter, " 7 ");
  setCodonMeaning(code, "GGG", CodonForm::OneLetter, " $ ");
  rebuildAminoLetters(code);
  EXPECT_TRUE(isAminoLetter(code, '7'));
  // This has to reset the amino letters as well as the entries, since '7' has just been added to
  // them.
  buildStandardCode(code);
  for (int i = 0; i < CodonEntryCount; ++i) {
    EXPECT_EQ(code.entries[i].threeLetterForm, fresh.entries[i].threeLetterForm) << i;
    EXPECT_EQ(code.entries[i].oneLetterForm, fresh.entries[i].oneLetterForm) << i;
  }
  EXPECT_EQ(code.aminoLetters, fresh.aminoLetters);
}

TEST_F(StandardCode, AminoLettersTakeAnyStoredCodeButNeverBlankOrStar) {
  setCodonMeaning(code, "TTT", CodonForm::OneLetter, " 7 ");
  setCodonMeaning(code, "TGG", CodonForm::OneLetter, " * ");
  // The letters are worked out anew from the table, not just added to, so a letter goes when its
  // last codon does.
  rebuildAminoLetters(code);
  EXPECT_TRUE(isAminoLetter(code, '7'));
  EXPECT_FALSE(isAminoLetter(code, 'W'));  // TGG was the only W
  EXPECT_TRUE(isAminoLetter(code, 'F'));   // TTC still F
  EXPECT_FALSE(isAminoLetter(code, '*'));
  EXPECT_FALSE(isAminoLetter(code, ' '));
}

TEST_F(StandardCode, CodeFileLinesAreAppliedInOrder) {
  // A line has fixed columns: the codon in 1 to 3, the three-letter meaning in 5 to 7 and the
  // one-letter code in 9, so it needs nine characters. Unlike parseCodon, the file may use lower
  // case. A later line for the same codon wins, as for CCC, and neighbours follow: TTY goes blank
  // with TTT Leu and TTC Ser.
  applyCodeFile(code,
                "ata Met M trailing text\r\n"  // lower-case codon, ignored tail
                "TTT-Leu-L\r\n"                // any separators
                "TGA Trp\r\n"                  // too short: skipped
                "XYZ Bad B\r\n"                // bad codon: skipped
                "uuc Ser S\n"                  // U, LF alone
                "CCC Aaa A\r"                  // CR alone
                "CCC Bbb B");                  // the last line needs no line end
  expectMeanings({{"ATA", "Met", " M "},
                  {"TTT", "Leu", " L "},
                  {"TTC", "Ser", " S "},
                  {"TGA", "***", " * "},
                  {"CCC", "Bbb", " B "},
                  {"ATR", "   ", " M "},
                  {"TTY", "   ", "   "},
                  {"TTR", "Leu", " L "}});
}

TEST_F(StandardCode, AShortLineDoesNotTakeTheLineEndAsItsCode) {
  // The first line has seven characters, so column 9 would fall on its LF. It must be passed over
  // without losing the start of the next line.
  applyCodeFile(code, "GGG Xyz\r\nGGG Abc Z\r\n");
  expectMeanings({{"GGG", "Abc", " Z "}});
}

TEST_F(StandardCode, AMissingOrUnreadableCodeFileChangesNothing) {
  EXPECT_FALSE(readCodeFile(code, "/nonexistent/code.txt"));
  EXPECT_FALSE(readCodeFile(code, "/"));  // a directory opens but cannot be read
  expectMeanings({{"TTT", "Phe", " F "}});
}

TEST_F(StandardCode, ACodeFileIsReadUpToAMebibyte) {
  const test::TempDir directory("koru-code");
  const std::string path = directory.path("code.txt");
  std::string text = "TTT Leu L\r\n";
  // The blanks bring the file to exactly 1,048,576 bytes, the largest size accepted. They form a
  // last line without a valid codon, which is skipped.
  text.resize(std::size_t{1} << 20, ' ');
  for (const bool tooLarge : {false, true}) {
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before readCodeFile opens it. The second round replaces the file with one a
    // single byte longer.
    std::ofstream(path, std::ios::binary) << text << (tooLarge ? "x" : "");
    EXPECT_EQ(readCodeFile(code, path), !tooLarge);
  }
  expectMeanings({{"TTT", "Leu", " L "}});
}

TEST(GeneticCodeDefaults, AFreshTableIsBlank) {
  // Before buildStandardCode has run, even a valid codon such as ATG reads as blanks, and no byte
  // is an amino letter.
  const GeneticCode code;
  EXPECT_EQ(lookUpCodon(code, parseCodon("ATG"), CodonForm::ThreeLetter), "   ");
  EXPECT_TRUE(code.aminoLetters.none());
}

}  // namespace
}  // namespace koru
