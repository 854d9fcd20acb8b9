/*
 * Keeps a table of codon meanings indexed by three letter numbers, and the set of one-letter codes
 * in use. Text becomes indexes through codonOf and parseCodon, and those indexes select the entry
 * that is read or changed. buildStandardCode fills the plain codons first and derives the
 * ambiguous ones from them, while setCodonMeaning changes one entry and refreshes its neighbours.
 * The letter set is not updated by setCodonMeaning, so rebuildAminoLetters has to run after a
 * series of changes.
 */
#include "ops/genetic_code.h"

#include "common/ascii.h"
#include "editor/editor.h"

namespace koru {

namespace {

// The one-letter codes of the 64 codons, first letter slowest, each position in the order T C A G.
constexpr std::string_view StandardLetters =
    "FFLLSSSSYY**CC*W"
    "LLLLPPPPHHQQRRRR"
    "IIIMTTTTNNKKSSRR"
    "VVVVAAAADDEEGGGG";

struct AminoAcid {
  char letter;
  std::string_view name;
};

constexpr AminoAcid StandardNames[] = {
    {'F', "Phe"}, {'L', "Leu"}, {'S', "Ser"}, {'Y', "Tyr"}, {'*', "***"}, {'C', "Cys"},
    {'W', "Trp"}, {'P', "Pro"}, {'H', "His"}, {'Q', "Gln"}, {'R', "Arg"}, {'I', "Ile"},
    {'M', "MET"}, {'T', "Thr"}, {'N', "Asn"}, {'K', "Lys"}, {'V', "Val"}, {'A', "Ala"},
    {'D', "Asp"}, {'E', "Glu"}, {'G', "Gly"},
};

// The numbers follow the T C A G order of StandardLetters, and standsFor relies on T and C lying
// below A and G.
constexpr int LetterT = 1, LetterC = 2, LetterA = 3, LetterG = 4;

// A letter missing from StandardNames gives an entry with both forms blank.
CodonEntry standardEntry(char letter) {
  for (const AminoAcid& amino : StandardNames)
    if (amino.letter == letter) return {std::string{' ', letter, ' '}, std::string(amino.name)};
  return {};
}

// Whether the codon letter `index` stands for the plain letter `plain` (T, C, A or G).
bool standsFor(int index, int plain) {
  return index == plain || index == LetterN || (index == LetterY && plain <= LetterC) ||
         (index == LetterR && plain >= LetterA);
}

std::string& formOf(CodonEntry& entry, CodonForm form) {
  return form == CodonForm::OneLetter ? entry.oneLetterForm : entry.threeLetterForm;
}

// Entry `target` of one form becomes the common value of `one` and `other`, or blank.
void recompute(GeneticCode& code, CodonForm form, CodonIndexes target, CodonIndexes one,
               CodonIndexes other) {
  // Two blank forms also count as equal, so the target then stays blank.
  const std::string& a = formOf(code.entry(one), form);
  const std::string& b = formOf(code.entry(other), form);
  formOf(code.entry(target), form) = (a == b) ? a : std::string("   ");
}

}  // namespace

// Lower-case letters give 0, which is why typed text goes through codonOf first.
int codonLetterIndex(uint8_t letter) {
  switch (letter) {
    case 'T':
    case 'U':
      return LetterT;
    case 'C':
      return LetterC;
    case 'A':
      return LetterA;
    case 'G':
      return LetterG;
    case 'Y':
      return LetterY;
    case 'R':
      return LetterR;
    case 'N':
      return LetterN;
    default:
      return 0;
  }
}

CodonIndexes parseCodon(uint8_t first, uint8_t second, uint8_t third) {
  const CodonIndexes codon{codonLetterIndex(first), codonLetterIndex(second),
                           codonLetterIndex(third)};
  // One bad letter clears all three indexes, because valid() looks only at the first: TTX would
  // otherwise pass as valid.
  if (codon.first == 0 || codon.second == 0 || codon.third == 0) return {};
  return codon;
}

CodonIndexes parseCodon(std::string_view codon) {
  if (codon.size() < 3) return {};
  return parseCodon(static_cast<uint8_t>(codon[0]), static_cast<uint8_t>(codon[1]),
                    static_cast<uint8_t>(codon[2]));
}

// Text shorter than three characters gives a shorter result, which parseCodon then rejects.
std::string codonOf(std::string_view text) {
  std::string codon(text.substr(0, 3));
  for (char& c : codon) c = upperCase(c);
  return codon;
}

void buildStandardCode(GeneticCode& code) {
  code.entries.fill(CodonEntry{});
  // ATG has the indexes 3, 1, 4, so its letter is at 16 * 2 + 4 * 0 + 3 = 35, which is M.
  for (int a = LetterT; a <= LetterG; ++a)
    for (int b = LetterT; b <= LetterG; ++b)
      for (int c = LetterT; c <= LetterG; ++c)
        code.entry({a, b, c}) =
            standardEntry(StandardLetters[16 * (a - 1) + 4 * (b - 1) + (c - 1)]);

  // A third letter Y, R or N means the amino acid that all its codons share.
  for (int a = LetterT; a <= LetterG; ++a)
    for (int b = LetterT; b <= LetterG; ++b)
      for (int c = LetterY; c <= LetterN; ++c) {
        // The first plain codon covered is the reference for the others. TTY covers TTT and TTC,
        // both Phe, and becomes Phe; TTN also covers TTA and TTG, which are Leu, and stays blank.
        const CodonEntry* shared = nullptr;
        bool allAgree = true;
        for (int plain = LetterT; plain <= LetterG; ++plain) {
          if (!standsFor(c, plain)) continue;
          const CodonEntry& member = code.entry({a, b, plain});
          if (shared == nullptr) shared = &member;
          allAgree = allAgree && member.threeLetterForm == shared->threeLetterForm;
        }
        if (allAgree) code.entry({a, b, c}) = *shared;
      }

  // Ambiguity in the first two positions is left blank but for these two.
  code.entry({LetterY, LetterT, LetterR}) = standardEntry('L');
  // TRA covers TAA and TGA, which are both stops.
  code.entry({LetterT, LetterR, LetterA}) = standardEntry('*');
  rebuildAminoLetters(code);
}

void setCodonMeaning(GeneticCode& code, std::string_view codonText, CodonForm form,
                     std::string_view text) {
  const CodonIndexes codon = parseCodon(codonText);
  if (!codon.valid()) return;
  formOf(code.entry(codon), form) = std::string(text.substr(0, 3));
  const auto [a, b, c] = codon;
  // Each line pairs the changed codon with the one differing in a single position. If TTT becomes
  // Leu while TTC is still Phe, TTY goes blank until TTC is changed too.
  recompute(code, form, {a, b, LetterY}, {a, b, LetterT}, {a, b, LetterC});
  recompute(code, form, {a, b, LetterR}, {a, b, LetterA}, {a, b, LetterG});
  recompute(code, form, {a, LetterY, c}, {a, LetterT, c}, {a, LetterC, c});
  recompute(code, form, {a, LetterR, c}, {a, LetterA, c}, {a, LetterG, c});
  recompute(code, form, {LetterY, b, c}, {LetterT, b, c}, {LetterC, b, c});
  recompute(code, form, {LetterR, b, c}, {LetterA, b, c}, {LetterG, b, c});
}

// The codon must be valid, since all-zero indexes would give a negative position in the table.
const std::string& lookUpCodon(const GeneticCode& code, CodonIndexes codon, CodonForm form) {
  const CodonEntry& entry = code.entry(codon);
  return form == CodonForm::OneLetter ? entry.oneLetterForm : entry.threeLetterForm;
}

void rebuildAminoLetters(GeneticCode& code) {
  code.aminoLetters.reset();
  for (const CodonEntry& entry : code.entries) {
    // setCodonMeaning can store a text shorter than three characters, so the middle one may not
    // exist.
    if (entry.oneLetterForm.size() < 2) continue;
    const uint8_t middle = static_cast<uint8_t>(entry.oneLetterForm[1]);
    if (middle != ' ' && middle != '*') code.aminoLetters.set(middle);
  }
}

bool isAminoLetter(const GeneticCode& code, uint8_t c) {
  return code.aminoLetters.test(c);
}

GeneticCode& geneticCode(Editor& editor) {
  return commandState<GeneticCode>(editor);
}

}  // namespace koru
