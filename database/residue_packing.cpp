/*
 * Converts nucleic acids to and from two-bit codes and chooses the state they are stored in. That
 * state must be the same for packing and unpacking, since it decides whether code 3 means T or U.
 * Unpacking yields only the four letters, so the caller has to put the listed exceptions back
 * itself.
 */
#include "database/residue_packing.h"

namespace koru {

namespace {

uint8_t fourthBase(uint8_t state) {
  return state == 'R' ? 'U' : 'T';
}

// The two-bit code, or -1 for a residue that needs an exception line. The base that is not the
// fourth base of the state (U under D, T under R) is an exception too, so that it reads back
// as itself.
int baseCode(uint8_t residue, uint8_t state) {
  switch (residue) {
    case 'A':
      return 0;
    case 'C':
      return 1;
    case 'G':
      return 2;
    default:
      return residue == fourthBase(state) ? 3 : -1;
  }
}

bool isCapitalBase(uint8_t residue) {
  return residue == 'A' || residue == 'C' || residue == 'G' || residue == 'T' || residue == 'U';
}

bool breaksLine(uint8_t residue) {
  return residue == '\n' || residue == '\r';
}

}  // namespace

PackedResidues packResidues(std::span<const uint8_t> residues, uint8_t state) {
  PackedResidues packed;
  packed.bytes.reserve((residues.size() + 3) / 4);
  uint8_t byte = 0;
  for (std::size_t i = 0; i < residues.size(); ++i) {
    int code = baseCode(residues[i], state);
    if (code < 0) {
      // Code 0 keeps the later residues in their places; without the exception this one would read
      // back as A.
      packed.exceptions.push_back({i + 1, residues[i]});
      code = 0;
    }
    byte = static_cast<uint8_t>((byte << 2) | code);
    if (i % 4 == 3) {
      packed.bytes.push_back(byte);
      byte = 0;
    }
  }
  // A last byte that is not full is shifted so its first residue sits in the top bits: CGT under D
  // gives 27, then 27 << 2 = 108.
  if (const std::size_t rest = residues.size() % 4; rest != 0)
    packed.bytes.push_back(static_cast<uint8_t>(byte << (2 * (4 - rest))));
  return packed;
}

void unpackResidues(std::span<const uint8_t> bytes, int skip, uint8_t state,
                    std::span<uint8_t> out) {
  static constexpr uint8_t letters[2][4] = {{'A', 'C', 'G', 'T'}, {'A', 'C', 'G', 'U'}};
  const uint8_t* letter = letters[state == 'R' ? 1 : 0];
  for (std::size_t i = 0; i < out.size(); ++i) {
    const std::size_t stored = i + static_cast<std::size_t>(skip);
    // With skip 2, the first residue written comes from byte 0 at shift 2, the third from byte 1
    // at shift 6.
    const int shift = 6 - 2 * static_cast<int>(stored % 4);
    out[i] = letter[(bytes[stored / 4] >> shift) & 3];
  }
}

uint8_t chooseState(uint8_t kind, std::span<const uint8_t> residues) {
  if (kind != 'D' && kind != 'R') return kind;
  const uint8_t unpacked = kind == 'R' ? 'r' : 'd';
  std::size_t others = 0, ts = 0, us = 0;
  for (uint8_t residue : residues) {
    if (breaksLine(residue)) return unpacked;
    if (!isCapitalBase(residue)) ++others;
    if (residue == 'T') ++ts;
    if (residue == 'U') ++us;
  }
  // Exactly a tenth still packs: of 20 residues, 2 others pass (20 > 20 is false) and 3 do not. An
  // empty sequence gives D.
  if (others * 10 > residues.size()) return unpacked;
  return us > ts ? 'R' : 'D';
}

}  // namespace koru
