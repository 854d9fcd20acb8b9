/*
 * Checks how a text's format is recognised from its content alone, and which error readAlignment
 * gives when no format fits or the bytes are not text.
 */
#include <gtest/gtest.h>

#include "alignment/alignment.h"

namespace koru::alignment {
namespace {

TEST(DetectFormat, ByContentNotByName) {
  // Blank lines at the start are skipped and the case of "#NEXUS" is ignored. An MSF line counts
  // only ahead of the "//" line: the last case has it after and matches nothing. "3 apples" fails
  // for want of a second number.
  const std::vector<std::pair<std::string, std::optional<Format>>> cases = {
      {"\n\n>a\nAC\n", Format::Fasta},
      {"CLUSTAL W (1.83) multiple sequence alignment\n", Format::Clustal},
      {"MUSCLE (3.8) multiple sequence alignment\n", Format::Clustal},
      {" 3 120\n", Format::Phylip},
      {"# STOCKHOLM 1.0\n", Format::Stockholm},
      {"#NEXUS\n", Format::Nexus},
      {"#nexus\n", Format::Nexus},
      {"!!AA_MULTIPLE_ALIGNMENT 1.0\n", Format::Msf},
      {"PileUp\n\n  MSF: 10  Type: P  Check: 1 ..\n//\n", Format::Msf},
      // Two numbers are a weak sign, tried after every other format's.
      {"3 120\n\n  MSF: 10  Type: P  Check: 1 ..\n//\n", Format::Msf},
      {">P1;a\ntitle\nMKV*\n", Format::Pir},
      {"ACGTACGT\n", std::nullopt},
      {"3 apples\n", std::nullopt},
      {"", std::nullopt},
      {"\n \n", std::nullopt},
      {"just text\n//\n MSF: 1 ..\n", std::nullopt},
  };
  for (const auto& [text, format] : cases) EXPECT_EQ(detectFormat(text), format) << text;
}

TEST(ReadAlignment, NoneOfTheFormatsOrBinary) {
  EXPECT_EQ(readAlignment("ACGT\n").error, "the file is in none of the alignment formats");
  // The explicit length is needed, as a string built from the literal alone would end at its first
  // zero byte and be empty.
  EXPECT_EQ(readAlignment(std::string("\0\0\0", 3)).error,
            "the file holds bytes that are not text");
  EXPECT_EQ(readAlignment(std::string("CLUSTAL\n\na AC\x7f\n")).error,
            "the file holds bytes that are not text");
}

}  // namespace
}  // namespace koru::alignment
