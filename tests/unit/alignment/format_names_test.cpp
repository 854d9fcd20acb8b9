/*
 * Checks the lookups that turn text into a Format, one by the ending of a file name and one by a
 * word for the format. Both give std::nullopt for text they do not know, and the word lookup is
 * also run against its inverse for the formats that can be written.
 */
#include <gtest/gtest.h>

#include "alignment/alignment.h"
#include "alignment/format_table.h"

namespace koru::alignment {
namespace {

TEST(FormatNames, Extensions) {
  // What follows the last dot decides, in capitals or small letters: "a.fa.txt" is judged by
  // "txt". A dot in a directory name does not count, nor does one with no name before it.
  const std::vector<std::pair<const char*, std::optional<Format>>> cases = {
      {"a.fasta", Format::Fasta},   {"dir.x/A.FA", Format::Fasta},  {"a.fas", Format::Fasta},
      {"a.afa", Format::Fasta},     {"a.fna", Format::Fasta},       {"a.faa", Format::Fasta},
      {"a.aln", Format::Clustal},   {"a.clustal", Format::Clustal}, {"a.phy", Format::Phylip},
      {"a.phylip", Format::Phylip}, {"a.sto", Format::Stockholm},   {"a.stk", Format::Stockholm},
      {"a.nex", Format::Nexus},     {"a.Nexus", Format::Nexus},     {"a.msf", Format::Msf},
      {"a.sav", std::nullopt},      {"fasta", std::nullopt},        {"dir.fa/name", std::nullopt},
      {".fa", std::nullopt},        {"a.fa.txt", std::nullopt},
  };
  for (const auto& [name, format] : cases) EXPECT_EQ(formatForFileName(name), format) << name;
}

TEST(FormatNames, WordsBothWays) {
  // A format added to writtenFormats() needs a word that leads back to it, or this loop fails.
  for (const Format format : writtenFormats()) EXPECT_EQ(formatForWord(formatWord(format)), format);
  EXPECT_EQ(formatForWord("PHYLIP"), Format::Phylip);
  EXPECT_EQ(formatForWord("koru"), std::nullopt);
  EXPECT_EQ(formatForWord(""), std::nullopt);
  // PIR is read only: named in messages, never a target.
  EXPECT_EQ(formatWord(Format::Pir), "pir");
  EXPECT_EQ(formatForWord("pir"), std::nullopt);
}

}  // namespace
}  // namespace koru::alignment
