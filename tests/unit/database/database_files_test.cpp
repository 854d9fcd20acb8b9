/*
 * Checks how a sequence database is changed on disk, through its index of text lines and its data
 * file. Tests set up both files in a temporary directory of their own, call one operation and
 * compare the bytes left behind, after failures too. Appending, marking an entry deleted and
 * totalling the residues all depend on the index lines, so the line reader and its line-end search
 * are tested here as well.
 */
#include "database/database_files.h"

#include <gtest/gtest.h>

#include <string>

#include "database/index_reader.h"
#include "tests/unit/database/database_fixture.h"

namespace koru {
namespace {

using test::bytesOf;
using test::DatabaseFixture;

TEST(DatabaseFiles, AppendWritesTheEntryAtTheEndOfBothFiles) {
  DatabaseFixture db;
  ASSERT_EQ(createDatabaseFiles(db.paths()), WriteFault::None);
  EXPECT_EQ(db.listing(), "db.sin db.sqn ");
  EXPECT_EQ(appendSequence(db.paths(), "FIRST", bytesOf("ACGTACGTNA"), 'D').fault,
            WriteFault::None);
  const AppendResult second = appendSequence(db.paths(), "SECOND", bytesOf("MKV"), 'P');
  EXPECT_EQ(second.fault, WriteFault::None);
  EXPECT_EQ(second.before.data, 3u);
  // The first entry has 10 residues but takes 3 bytes, so the second starts at offset 3. The N is
  // listed on a line of its own with its position counted from 1.
  EXPECT_EQ(db.index(), "FIRST 0 10 D\r\n9 N\r\nSECOND 3 3 P\r\n");
  // Type D packs four residues into a byte, ACGT giving 0x1b, while the protein is stored as plain
  // letters. The explicit length 3 keeps the zero byte, where the literal would otherwise end.
  EXPECT_EQ(db.data(), std::string("\x1b\x1b\x00", 3) + "MKV");
}

TEST(DatabaseFiles, AppendEndsAnUnfinishedLastLineFirst) {
  DatabaseFixture db;
  db.writeFile(db.paths().index, "OLD 0 3 P");
  db.writeFile(db.paths().data, "MKV");
  ASSERT_EQ(appendSequence(db.paths(), "NEW", bytesOf("LA"), 'P').fault, WriteFault::None);
  // Without the added CR LF the new entry would run on from the old one's line.
  EXPECT_EQ(db.index(), "OLD 0 3 P\r\nNEW 3 2 P\r\n");
}

TEST(DatabaseFiles, CreatingRefusesFilesThatExist) {
  DatabaseFixture db;
  db.writeFile(db.paths().index, "KEEP 0 1 P\r\n");
  EXPECT_NE(createDatabaseFiles(db.paths()), WriteFault::None);
  EXPECT_EQ(db.index(), "KEEP 0 1 P\r\n");
  // The listing shows that no data file was left behind when the index stood in the way.
  EXPECT_EQ(db.listing(), "db.sin ");
}

TEST(DatabaseFiles, AFailedWriteTakesBackWhatReachedTheFiles) {
  DatabaseFixture db;
  db.write({"OLD 0 3 P"}, "MKV");
  // The index cannot take a byte: the data written before it is cut off again.
  const DatabasePaths fullIndex{db.paths().data, "/dev/full"};
  // /dev/full can be opened but refuses every write, so the failure comes after the data has been
  // written.
  EXPECT_EQ(appendSequence(fullIndex, "NEW", bytesOf("ACGT"), 'd').fault, WriteFault::CannotWrite);
  EXPECT_EQ(db.data(), "MKV");
  const DatabasePaths missing{db.path("none.sqn"), db.paths().index};
  // Here the data file cannot be opened, and the index must stay as it was.
  EXPECT_EQ(appendSequence(missing, "NEW", bytesOf("ACGT"), 'd').fault, WriteFault::CannotOpen);
  EXPECT_EQ(db.index(), "OLD 0 3 P\r\n");
}

TEST(DatabaseFiles, MarkingDeletedOverwritesTheFirstEntryOfTheName) {
  DatabaseFixture db;
  db.write({"0UMALB 0 2 P", "HUMALB 2 5 D", "5 N", "humalb 4 2 P"}, "");
  EXPECT_EQ(markEntryDeleted(db.paths().index, "HuMaLb"), MarkOutcome::Marked);
  // A deleted entry has 0 as the first character of its name, written over in place so that no
  // later byte moves. Names match in either case, and the later humalb is left alone.
  EXPECT_EQ(db.index(), "0UMALB 0 2 P\r\n0UMALB 2 5 D\r\n5 N\r\nhumalb 4 2 P\r\n");
  EXPECT_EQ(markEntryDeleted(db.paths().index, "OTHER"), MarkOutcome::NotFound);
  EXPECT_EQ(markEntryDeleted(db.path("none.sin"), "HUMALB"), MarkOutcome::Failed);
}

TEST(DatabaseFiles, MarkingCountsTheBytesOfLinesWithAndWithoutCarriageReturns) {
  DatabaseFixture db;
  // CCC starts at byte 18: 7 + 1 for the first line and 8 + 2 for the second. Counting two bytes
  // for each line end would give 19 and overwrite the wrong C.
  db.writeFile(db.paths().index, "A 0 1 P\nBB 1 1 P\r\nCCC 2 1 P\r\n");
  EXPECT_EQ(markEntryDeleted(db.paths().index, "CCC"), MarkOutcome::Marked);
  EXPECT_EQ(db.index(), "A 0 1 P\nBB 1 1 P\r\n0CC 2 1 P\r\n");
}

TEST(DatabaseFiles, TotalsDecidePacking) {
  DatabaseFixture db;
  // Only the first two lines count towards the totals; the position line and the two malformed
  // entries add nothing.
  db.write({"0LD 0 300 P", "KEEP 300 700 P", "9 N", "SHORT 1", "BAD 1 x P"}, "");
  IndexTotals totals = scanIndex(db.paths().index, "NEW", false);
  EXPECT_EQ(totals.deletedResidues, 300u);
  EXPECT_EQ(totals.activeResidues, 700u);
  EXPECT_FALSE(totals.found);
  EXPECT_FALSE(needsPacking(totals));  // 30% is not more than 30%

  // 301 of 1000 residues are just over the limit.
  db.write({"0LD 0 301 P", "KEEP 301 699 P"}, "");
  EXPECT_TRUE(needsPacking(scanIndex(db.paths().index, "NEW", false)));
  EXPECT_FALSE(needsPacking({true, 5, 0, false}));
}

TEST(DatabaseFiles, TheEntryAboutToBeReplacedCountsAsDeleted) {
  DatabaseFixture db;
  db.write({"A 0 100 P", "OLD 100 400 P", "B 500 500 P"}, "");
  const IndexTotals asking = scanIndex(db.paths().index, "old", false);
  EXPECT_TRUE(asking.found);
  const IndexTotals replacing = scanIndex(db.paths().index, "old", true);
  EXPECT_TRUE(replacing.found);
  // The 400 residues of OLD move to the deleted side, leaving 100 + 500 active; 40% is enough to
  // pack.
  EXPECT_EQ(replacing.deletedResidues, 400u);
  EXPECT_EQ(replacing.activeResidues, 600u);
  EXPECT_TRUE(needsPacking(replacing));
  EXPECT_FALSE(scanIndex(db.path("none.sin"), "old", false).readable);
}

TEST(IndexReader, LinesOfAnyLengthAcrossTheBlocksItReads) {
  DatabaseFixture db;
  const std::string longLine(100000, 'x');
  std::string text = longLine + "\r\n";
  // Odd lines end in LF and even ones in CR LF, so the start of each line is right only if the
  // reader counts the end it really found.
  for (int i = 0; i < 20000; ++i) text += "LINE " + std::to_string(i) + (i % 2 ? "\n" : "\r\n");
  text += "LAST";  // no line end
  db.writeFile(db.paths().index, text);

  IndexReader reader(db.paths().index);
  std::string_view line;
  ASSERT_TRUE(reader.next(line));
  EXPECT_EQ(line, longLine);
  uint64_t expectedStart = longLine.size() + 2;
  for (int i = 0; i < 20000; ++i) {
    ASSERT_TRUE(reader.next(line)) << i;
    ASSERT_EQ(line, "LINE " + std::to_string(i));
    ASSERT_EQ(reader.lineStart(), expectedStart) << i;
    expectedStart += line.size() + (i % 2 ? 1 : 2);
  }
  ASSERT_TRUE(reader.next(line));
  EXPECT_EQ(line, "LAST");
  EXPECT_EQ(reader.lineStart(), expectedStart);
  // A last line without an end is still delivered; after it, failed() tells the end of the file
  // from an error.
  EXPECT_FALSE(reader.next(line));
  EXPECT_FALSE(reader.failed());
  EXPECT_FALSE(IndexReader(db.path("none")).isOpen());
}

TEST(IndexReader, ALineOfMoreThanAMebibyteIsNoIndex) {
  DatabaseFixture db;
  const std::string tooLong((1 << 20) + 1, 'x');
  db.writeFile(db.paths().index, "A 0 1 P\r\n" + tooLong + "\r\nB 1 1 P\r\n");
  IndexReader reader(db.paths().index);
  std::string_view line;
  ASSERT_TRUE(reader.next(line));
  EXPECT_EQ(line, "A 0 1 P");
  // The line is one byte over 1 << 20. Reading stops there as a failure, and the valid entry
  // behind it is not delivered.
  EXPECT_FALSE(reader.next(line));
  EXPECT_TRUE(reader.failed());
}

TEST(IndexReader, FindsTheFirstLineEndWhereverItStands) {
  // Every position in buffers of every short length, between bytes of every other value.
  for (int filler = 0; filler < 256; ++filler) {
    // This filler would itself be a line end, and the expected position would be wrong.
    if (filler == '\n') continue;
    for (std::size_t size = 0; size <= 20; ++size) {
      for (std::size_t at = 0; at <= size; ++at) {  // at == size: no line end
        std::string bytes(size, static_cast<char>(filler));
        if (at < size) bytes[at] = '\n';
        // A second line end three bytes on must not be taken for the first: with size 5 and at 1
        // they stand at 1 and 4, and 1 is expected.
        if (at + 3 < size) bytes[at + 3] = '\n';
        const char* found = findLineEnd(bytes.data(), bytes.data() + size);
        ASSERT_EQ(found, at < size ? bytes.data() + at : nullptr)
            << "filler " << filler << " size " << size << " at " << at;
      }
    }
  }
}

TEST(DatabaseFiles, ADirectoryIsNoFile) {
  DatabaseFixture db;
  EXPECT_FALSE(fileExists(db.directory()));
  EXPECT_FALSE(fileExists(db.path("none")));
  // An empty file still counts as existing.
  db.writeFile(db.path("some"), "");
  EXPECT_TRUE(fileExists(db.path("some")));
}

}  // namespace
}  // namespace koru
