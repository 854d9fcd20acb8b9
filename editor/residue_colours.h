#pragma once
// The colours of residues on the editing screen (start-up option r): the four bases each in a
// colour of their own, the amino acids in the colour of their group as Clustal groups them.

#include <cstdint>
#include <optional>

namespace koru {

// The foreground colour (0 to 15) of `residue` in a sequence of type `type` (N: the bases A, C,
// G, T and U; P: the twenty amino acids), small letters as capitals; nothing for every other
// residue and type, which keep the text colours.
std::optional<int> residueColour(uint8_t type, uint8_t residue);

}  // namespace koru
