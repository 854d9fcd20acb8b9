#pragma once
// The genetic code: for every codon, including those written with the ambiguity letters Y, R and
// N, a one-letter form (" F ") and a three-letter form ("Phe"); and the set of one-letter codes
// the table uses, by which print-out counts protein residues.

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>

namespace koru {

struct Editor;

// Codon letter indexes: 1 T or U, 2 C, 3 A, 4 G, 5 Y (T or C), 6 R (A or G), 7 N (any).
constexpr int LetterY = 5;
constexpr int LetterR = 6;
constexpr int LetterN = 7;
constexpr int CodonLetterCount = 7;
constexpr int CodonEntryCount = CodonLetterCount * CodonLetterCount * CodonLetterCount;

// The three letter indexes of a codon, first position first; all 0 for an invalid codon.
struct CodonIndexes {
  int first = 0;
  int second = 0;
  int third = 0;
  bool valid() const { return first != 0; }
  bool operator==(const CodonIndexes&) const = default;
};

enum class CodonForm { OneLetter, ThreeLetter };

// Both forms are three characters (code page 437 bytes); "   " means no single meaning.
struct CodonEntry {
  std::string oneLetterForm = "   ";
  std::string threeLetterForm = "   ";
};

using AminoLetters = std::bitset<256>;

struct GeneticCode {
  std::array<CodonEntry, CodonEntryCount> entries;
  AminoLetters aminoLetters;

  CodonEntry& entry(CodonIndexes codon) { return entries[entryIndex(codon)]; }
  const CodonEntry& entry(CodonIndexes codon) const { return entries[entryIndex(codon)]; }
  static int entryIndex(CodonIndexes codon) {
    return 49 * (codon.first - 1) + 7 * (codon.second - 1) + (codon.third - 1);
  }
};

// The index of an upper-case codon letter, 0 for any other character.
int codonLetterIndex(uint8_t letter);
CodonIndexes parseCodon(uint8_t first, uint8_t second, uint8_t third);
// The first three characters of `codon`; invalid when it is shorter.
CodonIndexes parseCodon(std::string_view codon);
// The first three characters of typed text, upper-cased (a to z), as a codon to parse.
std::string codonOf(std::string_view text);

// The standard ("Universal") code with its ambiguity entries; rebuilds the amino letters.
void buildStandardCode(GeneticCode& code);
// Writes `text` (three characters) into one form of the codon's entry and recomputes, in that
// form, the six two-fold ambiguity entries next to it. An invalid codon changes nothing.
void setCodonMeaning(GeneticCode& code, std::string_view codon, CodonForm form,
                     std::string_view text);
const std::string& lookUpCodon(const GeneticCode& code, CodonIndexes codon, CodonForm form);
// The middle characters of all one-letter forms, without the blank and '*'.
void rebuildAminoLetters(GeneticCode& code);
bool isAminoLetter(const GeneticCode& code, uint8_t c);

// Applies the lines of a code file in file order: codon in columns 1-3 (either case), the
// three-letter name in 5-7, the one-letter code in 9. Shorter lines and bad codons are skipped.
void applyCodeFile(GeneticCode& code, std::string_view contents);
// Reads and applies a code file; false, with the table unchanged, when it cannot be read.
bool readCodeFile(GeneticCode& code, const std::string& path);

// The editor's genetic code: the standard one from start-up, changed by the GENETIC CODE window.
GeneticCode& geneticCode(Editor& editor);

// The GENETIC CODE window (Alt-G, Alt-F3).
void geneticCodeWindow(Editor& editor);

}  // namespace koru
