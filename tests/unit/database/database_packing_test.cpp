#include "database/database_packing.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "tests/unit/database/database_fixture.h"

namespace koru {
namespace {

using test::DatabaseFixture;

TEST(DatabasePacking, DeletedEntriesAndTheirDataGo) {
  DatabaseFixture db;
  // A: 3 bytes; B (deleted): 3 bytes with two exceptions; C: 2 packed bytes with one exception.
  db.write({"A 0 3 P", "0 3 10 D", "2 N", "7 N", "C 6 5 D", "5 N", "0D 8 2 P", "E 10 2 o"},
           "MKVbbbCCeeFF");
  EXPECT_EQ(packDatabaseFiles(db.paths()), PackOutcome::Packed);
  EXPECT_EQ(db.index(), "A 0 3 P\r\nC 3 5 D\r\n5 N\r\nE 5 2 o\r\n");
  EXPECT_EQ(db.data(), "MKVCCFF");
  EXPECT_EQ(db.listing(), "db.sin db.sqn ");  // nothing left beside them
}

TEST(DatabasePacking, EntriesWithoutStateStayWithoutState) {
  DatabaseFixture db;
  db.write({"0LD 0 2 P", "PROT 2 3", "MORE 5 2 D extra"}, "xxMKVAB");
  EXPECT_EQ(packDatabaseFiles(db.paths()), PackOutcome::Packed);
  // More than four words is no state either: the data is two bytes, unpacked, and the words
  // stay as they were.
  EXPECT_EQ(db.index(), "PROT 0 3\r\nMORE 3 2 D extra\r\n");
  EXPECT_EQ(db.data(), "MKVAB");
}

TEST(DatabasePacking, LinesKeepEveryByteButTheirNewOffsets) {
  DatabaseFixture db;
  // " 4 6 8 D" names "4" behind a blank: without it, it would be an exception line of A, and A
  // would read ACG2TGCA. Runs of blanks, words beyond the state and LF line ends stay too.
  db.writeFile(db.paths().index,
               "A 0 8 D\r\n0B 2 4 P\r\n 4 6 8 D\r\nC  8   3 P  \nD 11 2 P extra\r\nE 13 1");
  db.writeFile(db.paths().data, "\x1b\xe4MKVL\x1b\xe4xyzabq");
  EXPECT_EQ(packDatabaseFiles(db.paths()), PackOutcome::Packed);
  EXPECT_EQ(db.index(), "A 0 8 D\r\n 4 2 8 D\r\nC  4   3 P  \nD 7 2 P extra\r\nE 9 1");
  EXPECT_EQ(db.data(), "\x1b\xe4\x1b\xe4xyzabq");
}

TEST(DatabasePacking, BlankLinesStaySoThatExceptionsKeepTheirEntries) {
  DatabaseFixture db;
  // The blank line ends S's exception lines: "3 N" belongs to no entry, before and after.
  db.write({"0LD 0 1 P", "S 1 4 D", "", "3 N"}, "x\x1b");
  EXPECT_EQ(packDatabaseFiles(db.paths()), PackOutcome::Packed);
  EXPECT_EQ(db.index(), "S 0 4 D\r\n\r\n3 N\r\n");
}

TEST(DatabasePacking, AFirstDeletedEntryOnTheLastLineIsLeftForALaterPack) {
  struct Case {
    const char* what;
    std::initializer_list<std::string> lines;
    std::string data;
    PackOutcome outcome;
    std::string index;  // afterwards
    std::string dataAfter;
  };
  const Case cases[] = {
      {"deleted last line",
       {"A 0 3 P", "0B 3 4 P"},
       "MKVxxxx",
       PackOutcome::NothingDeleted,
       "A 0 3 P\r\n0B 3 4 P\r\n",
       "MKVxxxx"},
      {"deleted, then its exception line",
       {"A 0 3 P", "0B 3 4 D", "2 N"},
       "MKVx",
       PackOutcome::Packed,
       "A 0 3 P\r\n",
       "MKV"},
      {"deleted, then another deleted",
       {"A 0 3 P", "0B 3 1 P", "0C 4 1 P"},
       "MKVxy",
       PackOutcome::Packed,
       "A 0 3 P\r\n",
       "MKV"},
  };
  for (const Case& c : cases) {
    DatabaseFixture db;
    db.write(c.lines, c.data);
    EXPECT_EQ(packDatabaseFiles(db.paths()), c.outcome) << c.what;
    EXPECT_EQ(db.index(), c.index) << c.what;
    EXPECT_EQ(db.data(), c.dataAfter) << c.what;
    EXPECT_EQ(db.listing(), "db.sin db.sqn ") << c.what;
  }
}

TEST(DatabasePacking, LongLinesAndDataLargerThanTheBuffersGoThroughWhole) {
  DatabaseFixture db;
  // Lines and data far beyond what the pack reads and writes at a time, in pieces that do not
  // fall on its block edges.
  const std::string longException = "7 " + std::string(70001, 'N');
  const std::string longBlankLine(66000, ' ');
  std::string data;
  for (const char c : {'a', 'b', 'c', 'd'}) data += std::string(40003, c);
  db.write({"A 0 40003", "0B 40003 40003", "C 80006 40003 P", longException, longBlankLine,
            "D 120009 40003"},
           data);
  ASSERT_EQ(packDatabaseFiles(db.paths()), PackOutcome::Packed);
  EXPECT_EQ(db.index(), "A 0 40003\r\nC 40003 40003 P\r\n" + longException + "\r\n" +
                            longBlankLine + "\r\nD 80006 40003\r\n");
  EXPECT_EQ(db.data(), std::string(40003, 'a') + std::string(40003, 'c') + std::string(40003, 'd'));
}

TEST(DatabasePacking, NothingDeletedChangesNothing) {
  DatabaseFixture db;
  db.write({"A 0 3 P", "B 3 4 D", "1 N"}, "MKVx");
  EXPECT_EQ(packDatabaseFiles(db.paths()), PackOutcome::NothingDeleted);
  EXPECT_EQ(db.index(), "A 0 3 P\r\nB 3 4 D\r\n1 N\r\n");
  EXPECT_EQ(db.listing(), "db.sin db.sqn ");
}

TEST(DatabasePacking, ADamagedDatabaseIsLeftAsItWas) {
  struct Case {
    const char* what;
    std::initializer_list<std::string> lines;
  };
  const Case cases[] = {
      {"an entry without its length", {"0LD 0 2 P", "A 2"}},
      {"an entry whose offset is not a number", {"0LD 0 2 P", "A x 2 P"}},
      {"data beyond the data file", {"0LD 0 2 P", "A 2 9 P"}},
      {"an offset beyond the data file", {"0LD 0 2 P", "A 99 1 P"}},
      {"a deleted entry without an offset", {"A 0 2 P", "0B"}},
      {"a kept entry whose data lies after the deleted one", {"A 3 1 P", "0B 0 2 P"}},
  };
  for (const Case& c : cases) {
    DatabaseFixture db;
    db.write(c.lines, "MKVL");
    const std::string index = db.index();
    EXPECT_EQ(packDatabaseFiles(db.paths()), PackOutcome::Damaged) << c.what;
    EXPECT_EQ(db.index(), index) << c.what;
    EXPECT_EQ(db.data(), "MKVL") << c.what;
    EXPECT_EQ(db.listing(), "db.sin db.sqn ") << c.what;
  }
}

TEST(DatabasePacking, MissingFilesAreUnreadable) {
  DatabaseFixture db;
  db.writeFile(db.paths().index, "0LD 0 2 P\r\n");
  EXPECT_EQ(packDatabaseFiles(db.paths()), PackOutcome::Unreadable);
  EXPECT_EQ(db.listing(), "db.sin ");
}

TEST(DatabasePacking, FilesNamedTempBesideTheDatabaseAreLeftAlone) {
  // Packing writes its new files under fresh names, never over a database called temp.
  DatabaseFixture db("temp");
  db.write({"0LD 0 2 P", "A 2 2 P"}, "xxMK");
  db.writeFile(db.path("other.sin"), "OTHER 0 1 P\r\n");
  EXPECT_EQ(packDatabaseFiles(db.paths()), PackOutcome::Packed);
  EXPECT_EQ(db.index(), "A 0 2 P\r\n");
  EXPECT_EQ(db.data(), "MK");
  EXPECT_EQ(db.readFile(db.path("other.sin")), "OTHER 0 1 P\r\n");
  EXPECT_EQ(db.listing(), "other.sin temp.sin temp.sqn ");
}

TEST(DatabasePacking, TheFilesKeepTheirPermissions) {
  DatabaseFixture db;
  db.write({"0LD 0 2 P", "A 2 2 P"}, "xxMK");
  ASSERT_EQ(chmod(db.paths().index.c_str(), 0640), 0);
  ASSERT_EQ(chmod(db.paths().data.c_str(), 0604), 0);
  ASSERT_EQ(packDatabaseFiles(db.paths()), PackOutcome::Packed);
  struct stat index {
  }, data{};
  ASSERT_EQ(stat(db.paths().index.c_str(), &index), 0);
  ASSERT_EQ(stat(db.paths().data.c_str(), &data), 0);
  EXPECT_EQ(index.st_mode & 0777, 0640u);
  EXPECT_EQ(data.st_mode & 0777, 0604u);
}

TEST(DatabasePacking, NewFilesThatCannotBeMadeLeaveTheDatabaseAsItWas) {
  DatabaseFixture db;
  db.write({"0LD 0 2 P", "A 2 2 P"}, "");
  // No file can be made beside a file of /proc.
  const DatabasePaths paths{"/proc/version", db.paths().index};
  EXPECT_EQ(packDatabaseFiles(paths), PackOutcome::CannotWrite);
  EXPECT_EQ(db.index(), "0LD 0 2 P\r\nA 2 2 P\r\n");
  EXPECT_EQ(db.listing(), "db.sin db.sqn ");
}

}  // namespace
}  // namespace koru
