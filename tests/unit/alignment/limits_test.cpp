#include <gtest/gtest.h>

#include "alignment/format_table.h"
#include "tests/unit/alignment/read_cases.h"

namespace koru::alignment::test {
namespace {

// 30 sequences of 130 residues, read into 21 of 100: the rest is counted, not kept.
TEST(Limits, EveryReaderKeepsWhatFitsAndCountsTheRest) {
  std::vector<Record> records;
  for (int i = 1; i <= 30; ++i)
    records.push_back({"s" + std::to_string(i), std::string(120, 'A') + "----------", 130});
  const Limits limits{.records = 21, .residues = 100, .nameLength = 64};
  for (const Format format : writtenFormats()) {
    const ReadResult result = readAlignment(writeAlignment(format, records).bytes, limits);
    ASSERT_TRUE(result.ok) << formatWord(format) << ": " << result.error;
    EXPECT_EQ(result.recordsInFile, 30u) << formatWord(format);
    ASSERT_EQ(result.records.size(), 21u) << formatWord(format);
    EXPECT_EQ(result.records[20].name, "s21") << formatWord(format);
    EXPECT_EQ(result.records[20].residues, std::string(100, 'A')) << formatWord(format);
    EXPECT_EQ(result.records[20].fullLength, 130u) << formatWord(format);
  }
}

// A name a change makes stays within the 64 characters read back, so it reads back distinct.
TEST(Limits, NamesMadeDistinctStayWithinWhatIsReadBack) {
  const std::string long64(64, 'n');
  // The suffix replaces characters instead of adding them: 62 of the 64 stay and "_2" fills the
  // last two places.
  for (const Format format : {Format::Clustal, Format::Stockholm, Format::Msf})
    checkWriteRead(format, {{long64, "AC"}, {long64, "GT"}},
                   {{long64, "AC"}, {long64.substr(0, 62) + "_2", "GT"}});
  // An underscore goes before the '#' and one 'n' is dropped at the end: 2 + 62 = 64.
  checkWriteRead(Format::Stockholm, {{"#" + long64.substr(1), "AC"}},
                 {{"_#" + long64.substr(2), "AC"}});
}

// Names are cut to 64 characters, not bytes, so no character is split; names that differ in the
// file but not in what is kept are kept apart, in every format. The names are one word each, which
// every format writes whole.
TEST(Limits, LongNamesAreCutBetweenCharactersAndKeptApart) {
  const std::string common = std::string(62, 'n') + "\xC3\xA9";  // 63 characters, "é" last
  const NamedResidues written = {
      {common + "\xC3\xA9_first", "AC"},  // 64 characters kept: the last "é" whole
      {common + "\xC3\xA9_second", "GT"},
      {common + "x", "TT"},  // not cut
      {"short", "AA"}};
  const NamedResidues expected = {{common + "\xC3\xA9", "AC"},
                                  {common.substr(0, 62) + "_2", "GT"},
                                  {common + "x", "TT"},
                                  {"short", "AA"}};
  for (const Format format : writtenFormats()) {
    SCOPED_TRACE(formatWord(format));
    const ReadResult result = readAlignment(writeAlignment(format, recordsOf(written)).bytes);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(namedResidues(result), expected);
    EXPECT_EQ(result.namesCut, 2u);
  }
  // Names that are equal in the file stay equal.
  const ReadResult twice = readAlignment(">" + common + "ab\nAC\n>" + common + "ab\nGT\n");
  EXPECT_EQ(namedResidues(twice), (NamedResidues{{common + "a", "AC"}, {common + "a", "GT"}}));
}

}  // namespace
}  // namespace koru::alignment::test
