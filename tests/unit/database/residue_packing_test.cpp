/*
 * Checks packing of residues at two bits each, with exceptions for those the code cannot hold, and
 * the choice of the state that decides whether a sequence is packed at all. Most tests pack a
 * string, unpack it again and compare. Unpacking yields plain bases only, so a full round trip
 * must also lay the exceptions over the result, as the helper below does.
 */
#include "database/residue_packing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/unit/database/database_fixture.h"

namespace koru {
namespace {

using test::bytesOf;

// The buffer starts as question marks so that a residue left unwritten shows up in the comparison.
// Exceptions go in after unpacking, which would otherwise overwrite them; their positions count
// from 1 and must lie within count.
std::string unpacked(const PackedResidues& packed, std::size_t count, uint8_t state) {
  std::string out(count, '?');
  unpackResidues(packed.bytes, 0, state, {reinterpret_cast<uint8_t*>(out.data()), count});
  for (const ResidueException& e : packed.exceptions)
    out[e.position - 1] = static_cast<char>(e.residue);
  return out;
}

TEST(ResiduePacking, FourBasesToAByteWithExceptionsForTheRest) {
  const PackedResidues packed = packResidues(bytesOf("ACGTACGTNA"), 'D');
  ASSERT_EQ(packed.bytes.size(), 3u);
  // A, C, G and T are 0, 1, 2 and 3, with the first base in the highest bits: 0*64 + 1*16 + 2*4 +
  // 3 = 27.
  EXPECT_EQ(packed.bytes[0], 27);
  EXPECT_EQ(packed.bytes[1], 27);
  // Only the upper four bits hold residues 9 and 10, so the lower four are left unchecked.
  EXPECT_EQ(packed.bytes[2] >> 4, 0);  // the N and the A
  ASSERT_EQ(packed.exceptions.size(), 1u);
  EXPECT_EQ(formatExceptionLine(packed.exceptions[0]), "9 N");
  EXPECT_EQ(unpacked(packed, 10, 'D'), "ACGTACGTNA");
}

TEST(ResiduePacking, TheFourthBaseIsTForDnaAndUForRna) {
  const PackedResidues packed = packResidues(bytesOf("ACGT"), 'D');
  // The packed bytes do not say which fourth base was meant; the state given when unpacking
  // decides.
  EXPECT_EQ(unpacked(packed, 4, 'R'), "ACGU");
  EXPECT_EQ(unpacked(packResidues(bytesOf("ACGU"), 'R'), 4, 'R'), "ACGU");
}

TEST(ResiduePacking, EveryResidueReadsBackAsItself) {
  // The base that is not the state's fourth base, lower case, gaps and ambiguity codes become
  // exception lines.
  for (uint8_t state : {'D', 'R'}) {
    // The literal is split after \xde because the A and C that follow are hex digits and would be
    // read as part of the escape.
    const std::string residues =
        "ACGTUacgtu NRY-\xde"
        "ACGTTTUUU";
    EXPECT_EQ(unpacked(packResidues(bytesOf(residues), state), residues.size(), state), residues)
        << state;
  }
}

TEST(ResiduePacking, DecodingFromAnyStartDropsTheLeadingResidues) {
  const std::string residues = "GATTACAGATTACACCG";
  const PackedResidues packed = packResidues(bytesOf(residues), 'D');
  for (std::size_t first = 1; first <= residues.size(); ++first) {
    // For first = 7 there are 6 residues before it: decoding starts at byte 6 / 4 = 1 and drops 6
    // % 4 = 2 residues.
    const std::size_t skip = (first - 1) % 4;
    const std::size_t count = residues.size() - first + 1;
    std::string out(count, '?');
    unpackResidues(std::span(packed.bytes).subspan((first - 1) / 4), static_cast<int>(skip), 'D',
                   {reinterpret_cast<uint8_t*>(out.data()), count});
    EXPECT_EQ(out, residues.substr(first - 1)) << first;
  }
}

TEST(ResiduePacking, StateChosenForTheSequence) {
  struct Case {
    const char* what;
    uint8_t kind;
    std::string residues;
    uint8_t state;
  };
  // Up to a tenth of exceptions still allows packing. In ACGUT the U is a fifth of the sequence,
  // yet it stays D, so T and U do not count towards that share. The line end is only 1 in 31, but
  // its exception line would be broken in two.
  const std::vector<Case> cases = {
      {"protein", 'P', "MKV", 'P'},
      {"other", 'o', "ACGT", 'o'},
      {"dna", 'D', "ACGT", 'D'},
      {"10 N in 100 is packed", 'D', std::string(90, 'A') + std::string(10, 'N'), 'D'},
      {"11 N in 100 is not", 'D', std::string(89, 'A') + std::string(11, 'N'), 'd'},
      {"one blank in five", 'D', "AC GT", 'd'},
      {"more U than T", 'D', "ACGUUT", 'R'},
      {"as many U as T", 'D', "ACGUT", 'D'},
      {"small letters are not bases", 'D', "acgt", 'd'},
      {"a line end cannot stand in an exception line", 'D', std::string(30, 'A') + "\n", 'd'},
      {"rna kind unpacked", 'R', "acgu", 'r'},
  };
  for (const Case& c : cases)
    EXPECT_EQ(chooseState(c.kind, bytesOf(c.residues)), c.state) << c.what;
}

}  // namespace
}  // namespace koru
