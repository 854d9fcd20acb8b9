/*
 * Builds lists of byte ranges and copies them from one file descriptor to another. The target
 * receives the ranges in the order they were added, not in file order, and the outcome tells a
 * failed read from a failed write.
 */
#include "database/data_ranges.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/unique_fd.h"
#include "tests/unit/database/database_fixture.h"

namespace koru {
namespace {

using test::DatabaseFixture;

TEST(DataRanges, RangesThatFollowEachOtherBecomeOne) {
  // The first two join into offset 0 with size 5, the empty one leaves no entry, and the total is
  // 5 + 4 + 1 = 10.
  DataRanges kept;
  kept.add(0, 3);
  kept.add(3, 2);
  kept.add(9, 0);  // nothing to copy
  kept.add(20, 4);
  kept.add(10, 1);  // before the last one: a range of its own
  ASSERT_EQ(kept.ranges().size(), 3u);
  EXPECT_EQ(kept.ranges()[0].offset, 0u);
  EXPECT_EQ(kept.ranges()[0].size, 5u);
  EXPECT_EQ(kept.ranges()[2].offset, 10u);
  EXPECT_EQ(kept.totalSize(), 10u);
}

struct CopyFiles {
  // db comes first because source and target take their paths from it, and members are initialised
  // in the order they are declared.
  DatabaseFixture db;
  std::string source = db.path("old");
  std::string target = db.path("new");
  explicit CopyFiles(const std::string& bytes) { db.writeFile(source, bytes); }
};

TEST(DataRanges, CopiesTheRangesInOrder) {
  std::string bytes;
  for (int i = 0; i < 300000; ++i) bytes += static_cast<char>('a' + i % 26);
  CopyFiles files(bytes);
  DataRanges kept;
  kept.add(250000, 50000);  // the end of the file first
  kept.add(7, 100001);
  kept.add(0, 1);
  UniqueFd source(open(files.source.c_str(), O_RDONLY));
  UniqueFd target(open(files.target.c_str(), O_RDWR | O_CREAT, 0644));
  ASSERT_EQ(copyDataRanges(source.get(), target.get(), kept), PackOutcome::Packed);
  EXPECT_EQ(files.db.readFile(files.target),
            bytes.substr(250000) + bytes.substr(7, 100001) + bytes.substr(0, 1));
}

TEST(DataRanges, ReportsWhatFailed) {
  CopyFiles files("MKVL");
  DataRanges beyondTheEnd;
  // The file has 4 bytes and this range ends at 5, so the read falls one byte short.
  beyondTheEnd.add(2, 3);
  UniqueFd source(open(files.source.c_str(), O_RDONLY));
  UniqueFd target(open(files.target.c_str(), O_RDWR | O_CREAT, 0644));
  EXPECT_EQ(copyDataRanges(source.get(), target.get(), beyondTheEnd), PackOutcome::Unreadable);

  DataRanges all;
  all.add(0, 4);
  UniqueFd readOnly(open(files.target.c_str(), O_RDONLY));
  EXPECT_EQ(copyDataRanges(source.get(), readOnly.get(), all), PackOutcome::CannotWrite);
}

}  // namespace
}  // namespace koru
