#pragma once
// Nucleic acids four bases to a byte: A 0, C 1, G 2, and the fourth base (T for state D, U for
// state R) 3, the first residue in the top two bits. Every other residue is stored as 0 and
// listed in an exception line.

#include <cstdint>
#include <span>
#include <vector>

#include "database/index_line.h"

namespace koru {

struct PackedResidues {
  std::vector<uint8_t> bytes;
  std::vector<ResidueException> exceptions;  // in position order
};

// `state` is D or R.
PackedResidues packResidues(std::span<const uint8_t> residues, uint8_t state);

// Decodes `out.size()` residues from `bytes`, dropping the first `skip` (0 to 3) decoded ones.
// `bytes` must hold (skip + out.size() + 3) / 4 of them.
void unpackResidues(std::span<const uint8_t> bytes, int skip, uint8_t state,
                    std::span<uint8_t> out);

// What PUT stores a sequence as: kind P gives P, kind o gives o; a nucleic acid (kind D, or R)
// is stored unpacked (d, or r) when more than one residue in ten is not a capital A, C, G, T or
// U, or when a residue would need an exception line that a line cannot hold (a line end);
// otherwise packed, R when it has more U's than T's, else D.
uint8_t chooseState(uint8_t kind, std::span<const uint8_t> residues);

}  // namespace koru
