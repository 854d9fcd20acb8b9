/*
 * Carries the checks shared by the format tests, so that a test needs to state just texts and
 * expected pairs of name and residues. Good texts are read with the format left to detection,
 * damaged ones with it given. Round trips go from pairs to records, to bytes, and back to pairs
 * for comparison.
 */
#pragma once
// Helpers for the tables of reader cases.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "alignment/alignment.h"

namespace koru::alignment::test {

using NamedResidues = std::vector<std::pair<std::string, std::string>>;

// Leaves fullLength out, so a comparison of pairs says nothing about residues that were cut.
inline NamedResidues namedResidues(const ReadResult& result) {
  NamedResidues found;
  for (const auto& record : result.records) found.emplace_back(record.name, record.residues);
  return found;
}

// Sets fullLength to the number of residues given, as for a record that was not cut.
inline std::vector<Record> recordsOf(const NamedResidues& named) {
  std::vector<Record> records;
  for (const auto& [name, residues] : named) records.push_back({name, residues, residues.size()});
  return records;
}

struct ReadCase {
  const char* what;
  std::string text;
  NamedResidues expected;
};

// The text has to fail as a whole: the check also demands that no records are left in the result.
struct DamagedCase {
  const char* what;
  std::string text;
  std::string error;  // a part of the message
};

// Reads every case as `format`, by content and by the given format.
inline void checkReadCases(Format format, const std::vector<ReadCase>& cases) {
  for (const auto& c : cases) {
    EXPECT_EQ(detectFormat(c.text), format) << c.what;
    const ReadResult result = readAlignment(c.text);
    EXPECT_TRUE(result.ok) << c.what << ": " << result.error;
    EXPECT_EQ(result.format, format) << c.what;
    EXPECT_EQ(namedResidues(result), c.expected) << c.what;
    EXPECT_EQ(result.recordsInFile, c.expected.size()) << c.what;
  }
}

inline void checkDamagedCases(Format format, const std::vector<DamagedCase>& cases) {
  for (const auto& c : cases) {
    // The format is given because a damaged text, such as one without its header, may not be
    // recognised by content.
    const ReadResult result = readAlignment(c.text, format);
    EXPECT_FALSE(result.ok) << c.what;
    EXPECT_NE(result.error.find(c.error), std::string::npos)
        << c.what << ": \"" << result.error << "\"";
    EXPECT_TRUE(result.records.empty()) << c.what;
  }
}

// What `format` writes of the records reads back as `expected`.
inline void checkWriteRead(Format format, const NamedResidues& records,
                           const NamedResidues& expected) {
  const WriteResult written = writeAlignment(format, recordsOf(records));
  const ReadResult back = readAlignment(written.bytes);
  // A failed ASSERT leaves just this helper; the calling test goes on with its next statement.
  ASSERT_TRUE(back.ok) << back.error << "\n" << written.bytes;
  EXPECT_EQ(back.format, format) << written.bytes;
  EXPECT_EQ(namedResidues(back), expected) << written.bytes;
}

}  // namespace koru::alignment::test
