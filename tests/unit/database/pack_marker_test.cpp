#include "database/pack_marker.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "savefile/side_files.h"
#include "tests/unit/database/database_fixture.h"

namespace koru {
namespace {

using test::DatabaseFixture;

// A database of old files with the new files of a pack beside them, written by a process that
// has ended: nobody holds them.
struct InterruptedPack {
  DatabaseFixture db;
  std::string newIndex = ".db.sin.new-0";
  std::string newData = ".db.sqn.new-0";
  InterruptedPack() {
    db.write({"OLD 0 3 P"}, "MKV");
    db.writeFile(db.path(newIndex), "NEW 0 2 P\r\n");
    db.writeFile(db.path(newData), "LA");
  }
  void mark(const std::string& text) const { db.writeFile(packMarkerPath(db.paths()), text); }
};

TEST(PackMarker, AMarkedPackIsFinishedWhereverItStopped) {
  // The two rounds stand for a stop before either file was moved and a stop between the two moves,
  // when the data is already new but the index still old.
  for (const bool dataMoved : {false, true}) {
    InterruptedPack pack;
    // A whole marker is two lines, index file first and data file second, each with its line end.
    pack.mark(pack.newIndex + "\n" + pack.newData + "\n");
    if (dataMoved) std::rename(pack.db.path(pack.newData).c_str(), pack.db.paths().data.c_str());
    EXPECT_TRUE(settleDatabase(pack.db.paths())) << dataMoved;
    EXPECT_EQ(pack.db.index(), "NEW 0 2 P\r\n") << dataMoved;
    EXPECT_EQ(pack.db.data(), "LA") << dataMoved;
    EXPECT_EQ(pack.db.listing(), "db.sin db.sqn ") << dataMoved;
  }
}

TEST(PackMarker, APackWithoutAWholeMarkerIsUndone) {
  const std::string cases[] = {"", ".db.sin.new-", "index only\n", "two\nlines without an end"};
  for (const std::string& text : cases) {
    InterruptedPack pack;
    pack.mark(text);
    EXPECT_TRUE(settleDatabase(pack.db.paths())) << text;
    EXPECT_EQ(pack.db.index(), "OLD 0 3 P\r\n") << text;
    EXPECT_EQ(pack.db.data(), "MKV") << text;
    EXPECT_EQ(pack.db.listing(), "db.sin db.sqn ") << text;
  }
  // A marker cut short names a side file by part of its name: it is no file to move.
  InterruptedPack pack;
  // Dropping two characters takes the "-0" off the data file's name, and the final line end is
  // missing too.
  pack.mark(pack.newIndex + "\n" + pack.newData.substr(0, pack.newData.size() - 2));
  EXPECT_TRUE(settleDatabase(pack.db.paths()));
  EXPECT_EQ(pack.db.index(), "OLD 0 3 P\r\n");
}

TEST(PackMarker, AMarkerNamesOnlySideFilesOfTheDatabase) {
  InterruptedPack pack;
  pack.db.writeFile(pack.db.path("other"), "OTHER 0 2 P\r\n");
  // The data name is a proper one, so the foreign index name alone must stop the whole marker from
  // being followed.
  pack.mark("other\n" + pack.newData + "\n");
  EXPECT_TRUE(settleDatabase(pack.db.paths()));
  EXPECT_EQ(pack.db.index(), "OLD 0 3 P\r\n");
  EXPECT_EQ(pack.db.listing(), "db.sin db.sqn other ");
}

TEST(PackMarker, OnlyTheLeftoversOfEndedProcessesGo) {
  InterruptedPack pack;
  std::string held;
  const int writing = createSideFile(pack.db.paths().index, O_WRONLY, 0600, held);
  // The name the dead pack left for the index is taken again; its data file goes.
  ASSERT_EQ(held, pack.db.path(pack.newIndex));
  pack.db.writeFile(pack.db.path(".db.sin.new-x"), "not a side file");
  pack.db.writeFile(pack.db.path(".other.sin.new-0"), "another file's");
  EXPECT_TRUE(settleDatabase(pack.db.paths()));
  EXPECT_EQ(pack.db.listing(), ".db.sin.new-0 .db.sin.new-x .other.sin.new-0 db.sin db.sqn ");
  close(writing);
}

TEST(PackMarker, AMarkerThatCannotBeReadKeepsTheDatabaseFromUse) {
  InterruptedPack pack;
  // A directory in the marker's place exists but cannot be read as a file. That differs from
  // having no marker, where the pack is undone and settling succeeds.
  ASSERT_EQ(mkdir(packMarkerPath(pack.db.paths()).c_str(), 0700), 0);
  EXPECT_FALSE(settleDatabase(pack.db.paths()));
}

}  // namespace
}  // namespace koru
