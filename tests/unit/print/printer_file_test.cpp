#include "print/printer_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/integration/print/scratch_directory.h"
#include "tests/support/lonely_pipe.h"

namespace koru::test {
namespace {

TEST(PrinterFile, TheOldFileStaysUntilTheNewOneIsCommitted) {
  ScratchDirectory dir;
  const std::string path = dir.path("list.prn");
  writeFileBytes(path, "old");
  {
    PrinterFile file;
    ASSERT_TRUE(file.open(path));
    ASSERT_TRUE(file.write("new bytes"));
    EXPECT_EQ(fileBytes(path), "old");
  }  // given up: the old file is kept and nothing is left beside it
  EXPECT_EQ(fileBytes(path), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.directory()), {}), 1);

  PrinterFile file;
  ASSERT_TRUE(file.open(path));
  ASSERT_TRUE(file.write("new bytes"));
  ASSERT_TRUE(file.commit());
  EXPECT_EQ(fileBytes(path), "new bytes");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.directory()), {}), 1);
}

TEST(PrinterFile, ADeviceIsWrittenInPlace) {
  PrinterFile file;
  ASSERT_TRUE(file.open("/dev/null"));
  EXPECT_TRUE(file.write("bytes"));
  EXPECT_TRUE(file.commit());
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

TEST(PrinterFile, NamesThatCannotBeCreated) {
  ScratchDirectory dir;
  PrinterFile file;
  EXPECT_FALSE(file.open(dir.directory()));
  EXPECT_FALSE(file.open(dir.path("missing/list.prn")));
  EXPECT_FALSE(file.open(""));
}

// A print-out or driver file named after a pipe that nobody reads fails at once: waiting for a
// reader would hold the program with no key to free it.
TEST(PrinterFile, APipeWithoutAReaderFailsInsteadOfWaiting) {
  ScratchDirectory dir;
  LonelyPipe pipe(dir.path("pipe"), LonelyPipe::End::Reader);
  PrinterFile file;
  EXPECT_FALSE(file.open(pipe.path()));
  EXPECT_FALSE(pipe.waitedForTheOtherEnd());
}

}  // namespace
}  // namespace koru::test
