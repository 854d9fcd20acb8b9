/*
 * Runs the Stockholm reader and writer through small files handed to shared checkers. Reading
 * joins the blocks by name and skips markup, and a damaged file must be reported with the listed
 * words. Writing pads short sequences and changes names that would read as markup, and a round
 * trip must return the records it was given.
 */
#include <gtest/gtest.h>

#include "tests/unit/alignment/read_cases.h"

namespace koru::alignment::test {
namespace {

TEST(StockholmReader, Cases) {
  checkReadCases(
      Format::Stockholm,
      {
          {"markup skipped, '.' a gap",
           "# STOCKHOLM 1.0\n#=GF ID test\n#=GS a/1-4 AC P1\n\na/1-4  AC.GT\n#=GR a/1-4 SS "
           "..HH.\nb/2-5  ACTGT\n#=GC SS_cons ..HH.\n//\n",
           {{"a/1-4", "AC-GT"}, {"b/2-5", "ACTGT"}}},
          {"blocks, names again in each",
           "# STOCKHOLM 1.0\n\nx ACG\ny AC-\n\nx TT\ny GG\n//\n\n",
           {{"x", "ACGTT"}, {"y", "AC-GG"}}},
          {"names in another order in the second block",
           "# STOCKHOLM 1.0\nx AC\ny GG\n\ny TT\nx CC\n//\n",
           {{"x", "ACCC"}, {"y", "GGTT"}}},
      });
}

TEST(StockholmReader, Damaged) {
  checkDamagedCases(
      Format::Stockholm,
      {
          {"no header", "x ACGT\n//\n", "no \"# STOCKHOLM 1.0\" line"},
          {"cut short", "# STOCKHOLM 1.0\nx ACGT\ny AC", "ends before the closing"},
          {"a name without residues", "# STOCKHOLM 1.0\nx ACGT\ny\n//\n", "line 3: a name without"},
          {"lengths that differ", "# STOCKHOLM 1.0\nx ACGT\ny AC\n//\n", "sequence 2 (y) holds 2"},
          {"a second alignment", "# STOCKHOLM 1.0\nx AC\n//\n# STOCKHOLM 1.0\nx AC\n//\n",
           "a second alignment"},
          {"no sequences", "# STOCKHOLM 1.0\n#=GF ID x\n//\n", "no sequences"},
          {"residues split by blanks", "# STOCKHOLM 1.0\nx AC GT\n//\n", "more than a name"},
      });
}

TEST(StockholmWriter, OneLineEachAndMarkupNamesFixed) {
  // The name column is as wide as the longest fixed name, 5 for _#=GF, plus one blank. A name ends
  // at its first blank, so "long name" becomes "long", and A and T each get a dash to reach the 2
  // residues of the first record.
  const WriteResult written = writeAlignment(
      Format::Stockholm, recordsOf({{"#=GF", "AC"}, {"long name", "A"}, {"//", "T"}}));
  EXPECT_EQ(written.bytes, "# STOCKHOLM 1.0\n\n_#=GF AC\nlong  A-\n_//   T-\n//\n");
  EXPECT_EQ(written.changes.size(), 4u);
}

TEST(StockholmWriter, RoundTrips) {
  const NamedResidues records = {{"a/1-10", "ACGT-ACGT-"}, {"b", "--------AA"}};
  checkWriteRead(Format::Stockholm, records, records);
}

}  // namespace
}  // namespace koru::alignment::test
