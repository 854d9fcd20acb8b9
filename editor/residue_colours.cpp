#include "editor/residue_colours.h"

#include <array>

#include "common/ascii.h"

namespace koru {
namespace {

// PC colours that read on the blue background of the editing screen.
constexpr int LightBlue = 9, LightGreen = 10, LightCyan = 11, LightRed = 12, LightMagenta = 13,
              Yellow = 14, Magenta = 5, Brown = 6;

struct Colouring {
  const char* letters;
  int colour;
};

constexpr Colouring Bases[] = {
    {"A", LightGreen}, {"C", LightCyan}, {"G", Yellow}, {"TU", LightRed}};

// The Clustal groups, in Clustal's colours as near as the PC's sixteen come.
constexpr Colouring AminoAcidGroups[] = {
    {"AILMFWV", LightBlue},  // hydrophobic
    {"KR", LightRed},        // positive
    {"DE", Magenta},         // negative
    {"NQST", LightGreen},    // polar
    {"G", Brown},            // glycine (orange)
    {"P", Yellow},           // proline
    {"HY", LightCyan},       // aromatic
    {"C", LightMagenta},     // cysteine (pink)
};

// Colour by capital letter, -1 for none.
template <std::size_t N>
constexpr std::array<int, 26> byLetter(const Colouring (&groups)[N]) {
  std::array<int, 26> table{};
  table.fill(-1);
  for (const Colouring& group : groups)
    for (const char* c = group.letters; *c; ++c)
      table[static_cast<std::size_t>(*c - 'A')] = group.colour;
  return table;
}

constexpr std::array<int, 26> BaseColours = byLetter(Bases);
constexpr std::array<int, 26> AminoAcidColours = byLetter(AminoAcidGroups);

}  // namespace

std::optional<int> residueColour(uint8_t type, uint8_t residue) {
  const uint8_t capital = upperCase(residue);
  if (capital < 'A' || capital > 'Z') return std::nullopt;
  const std::array<int, 26>* table = type == 'N'   ? &BaseColours
                                     : type == 'P' ? &AminoAcidColours
                                                   : nullptr;
  if (!table) return std::nullopt;
  const int colour = (*table)[capital - 'A'];
  if (colour < 0) return std::nullopt;
  return colour;
}

}  // namespace koru
