/*
 * Checks how a file is replaced through a temporary side file: open, write, commit, with the
 * target unchanged until commit succeeds and left alone when the writer gives up. The fixture
 * gives each test a directory of its own, and most tests end by counting its entries, so a
 * forgotten side file shows up as one too many. Permission cases run in a child process without
 * special rights, and the failing write runs under a file size limit. Devices and pipes are
 * covered too, since they are written directly and never replaced.
 */
#include "savefile/replacement_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "savefile/side_files.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_directory.h"
#include "tests/unit/savefile/another_user.h"
#include "tests/unit/savefile/file_size_limit.h"

namespace koru {
namespace {

namespace fs = std::filesystem;

class ReplacementFileTest : public ::testing::Test {
 protected:
  std::string path(const std::string& name) const { return (directory / name).string(); }
  static std::string contents(const std::string& file) {
    // A file that cannot be opened reads as an empty string here, so a missing file and an empty
    // one look the same to the callers.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static void put(const std::string& file, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the next line of a test runs.
    std::ofstream(file, std::ios::binary) << text;
  }
  static bool writeText(ReplacementFile& file, const std::string& text) {
    return file.write(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  }
  std::size_t entries() const {
    // Names that start with a dot count too, which is how a leftover side file is noticed. Listing
    // needs read permission on the directory, so a test that takes it away must restore it first.
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(directory), {}));
  }

  test::TempDir temp{"koru-replace"};
  // Initialised from `temp`, so it must stay declared after it.
  const fs::path directory{temp.directory()};
};

TEST_F(ReplacementFileTest, ANewFileAppearsOnlyAtCommit) {
  ReplacementFile file;
  ASSERT_TRUE(file.open(path("out.sav")));
  ASSERT_TRUE(writeText(file, "new bytes"));
  EXPECT_FALSE(fs::exists(path("out.sav")));
  // A rename works only within one file system, so the side file has to lie in the target's own
  // directory.
  EXPECT_EQ(fs::path(file.temporaryPath()).parent_path(), directory);
  ASSERT_TRUE(file.commit());
  EXPECT_EQ(contents(path("out.sav")), "new bytes");
  EXPECT_EQ(entries(), 1u);
}

// A side file that no writer holds any more is what a SAVE that died left; one that a writer
// holds is being written.
TEST_F(ReplacementFileTest, WhatAnEndedSaveLeftBesideTheTargetGoes) {
  std::string held;
  // The open descriptor is what marks this side file as held, so it is closed only after the last
  // check. Its name must differ from the two leftovers below that are expected to go.
  const int writing = createSideFile(path("out.sav"), O_WRONLY, 0600, held);
  ASSERT_GE(writing, 0);
  for (const std::string& name :
       std::vector<std::string>{".out.sav.new-1", ".out.sav.new-5", ".other.sav.new-1",
                                ".out.sav.new-x", ".out.sav.new-12", "out.sav.bak"})
    put(path(name), "left");
  ReplacementFile file;
  ASSERT_TRUE(file.open(path("out.sav")));
  ASSERT_TRUE(file.commit());
  // Only the side files of this target that nobody holds.
  EXPECT_FALSE(fs::exists(path(".out.sav.new-1")));
  EXPECT_FALSE(fs::exists(path(".out.sav.new-5")));
  EXPECT_TRUE(fs::exists(held));
  EXPECT_TRUE(fs::exists(path(".other.sav.new-1")));
  EXPECT_TRUE(fs::exists(path(".out.sav.new-x")));
  EXPECT_TRUE(fs::exists(path(".out.sav.new-12")));
  EXPECT_TRUE(fs::exists(path("out.sav.bak")));
  close(writing);
}

// The leftovers are found by their names, never by reading the directory: a write costs the same
// beside any number of other files, and works in a directory that may not be listed.
TEST_F(ReplacementFileTest, LeftoversGoWithoutTheDirectoryBeingRead) {
  // With each side file name taken, open can succeed only by recognising the files as leftovers.
  for (int slot = 0; slot < SideFileSlots; ++slot) put(sideFilePath(path("out.sav"), slot), "left");
  ASSERT_EQ(chmod(directory.c_str(), 0333), 0);  // anyone may create and remove, nobody list
  // The step returns one bool because an assertion that fails in the child would not be recorded
  // by the parent.
  const auto written = test::asUserWithoutRights([&] {
    ReplacementFile file;
    return file.open(path("out.sav")) && writeText(file, "new") && file.commit();
  });
  // Comes before the skip, which returns from the test, and before `entries()`, which has to list
  // the directory.
  ASSERT_EQ(chmod(directory.c_str(), 0700), 0);
  if (written == test::StepResult::NoOtherUser) GTEST_SKIP() << "no user without rights";
  EXPECT_EQ(written, test::StepResult::True);
  EXPECT_EQ(contents(path("out.sav")), "new");
  EXPECT_EQ(entries(), 1u);
}

// Each writer holds its own side file: as many as there are names write at once, and one more
// finds none free.
TEST_F(ReplacementFileTest, WritersAtOnceEachHaveTheirOwnSideFile) {
  std::vector<ReplacementFile> files(SideFileSlots);
  for (auto& file : files) ASSERT_TRUE(file.open(path("out.sav")));
  for (std::size_t i = 1; i < files.size(); ++i)
    EXPECT_NE(files[i].temporaryPath(), files[i - 1].temporaryPath());
  ReplacementFile oneMore;
  EXPECT_FALSE(oneMore.open(path("out.sav")));
  // `error()` gives an errno value; EEXIST says that each name was taken.
  EXPECT_EQ(oneMore.error(), EEXIST);
  // Each commit replaces the file of the one before, so a single entry is left however many
  // writers there were.
  for (auto& file : files) ASSERT_TRUE(writeText(file, "x") && file.commit());
  EXPECT_EQ(entries(), 1u);
}

TEST_F(ReplacementFileTest, AnOldFileStaysUntilCommit) {
  put(path("out.sav"), "old bytes");
  ReplacementFile file;
  ASSERT_TRUE(file.open(path("out.sav")));
  ASSERT_TRUE(writeText(file, "new"));
  EXPECT_EQ(contents(path("out.sav")), "old bytes");
  ASSERT_TRUE(file.commit());
  EXPECT_EQ(contents(path("out.sav")), "new");
  EXPECT_EQ(entries(), 1u);
}

TEST_F(ReplacementFileTest, DiscardingLeavesTheOldFileAndNothingElse) {
  put(path("out.sav"), "old bytes");
  {
    ReplacementFile file;
    ASSERT_TRUE(file.open(path("out.sav")));
    ASSERT_TRUE(writeText(file, "half"));
  }  // given up without commit
  EXPECT_EQ(contents(path("out.sav")), "old bytes");
  EXPECT_EQ(entries(), 1u);
}

TEST_F(ReplacementFileTest, AFailedWriteKeepsTheOldFileAndLeavesNoStrayFile) {
  put(path("out.sav"), "old bytes");
  ReplacementFile file;
  ASSERT_TRUE(file.open(path("out.sav")));
  bool written;
  {
    // The limit ends with this block. The later write of one byte would fit, so its failure shows
    // that the error sticks to the object and that commit refuses a file that is only partly
    // written.
    test::FileSizeLimit limit(4);
    written = writeText(file, "more than four bytes");
  }
  EXPECT_FALSE(written);
  EXPECT_FALSE(writeText(file, "x"));
  EXPECT_FALSE(file.commit());
  EXPECT_EQ(contents(path("out.sav")), "old bytes");
  EXPECT_EQ(entries(), 1u);
}

TEST_F(ReplacementFileTest, AMissingDirectoryOrADirectoryTargetCannotBeOpened) {
  ReplacementFile file;
  EXPECT_FALSE(file.open(path("no-such-dir/out.sav")));
  fs::create_directory(path("sub"));
  EXPECT_FALSE(file.open(path("sub")));
  EXPECT_FALSE(file.commit());
  // The one entry is `sub` itself: neither failed open left anything behind.
  EXPECT_EQ(entries(), 1u);
}

// Renaming needs only the directory's permission; a file that may not be written is refused all
// the same, as truncating it would be, in a directory where anyone may create files.
TEST_F(ReplacementFileTest, AFileThatMayNotBeWrittenIsNotReplaced) {
  put(path("kept.sav"), "old bytes");
  ASSERT_EQ(chmod(path("kept.sav").c_str(), 0444), 0);
  // Anyone may now create and rename here, so the directory cannot be the reason for the refusal;
  // only the file's own mode 0444 can.
  ASSERT_EQ(chmod(directory.c_str(), 0777), 0);
  const auto replaced = test::asUserWithoutRights([&] {
    ReplacementFile file;
    return file.open(path("kept.sav")) && writeText(file, "new") && file.commit();
  });
  if (replaced == test::StepResult::NoOtherUser) GTEST_SKIP() << "no user without rights";
  EXPECT_EQ(replaced, test::StepResult::False);
  EXPECT_EQ(contents(path("kept.sav")), "old bytes");
  EXPECT_EQ(entries(), 1u);
  // A new file in that directory is still made.
  EXPECT_EQ(test::asUserWithoutRights([&] {
              ReplacementFile file;
              return file.open(path("new.sav")) && writeText(file, "new") && file.commit();
            }),
            test::StepResult::True);
  EXPECT_EQ(contents(path("new.sav")), "new");
}

TEST_F(ReplacementFileTest, ALinkStaysALinkAndItsFileIsReplaced) {
  put(path("real.sav"), "old");
  // The link holds a relative name, which counts from the link's directory and not from the
  // current one. Renaming onto the link's own path would turn it into a regular file and leave
  // `real.sav` old.
  fs::create_symlink("real.sav", path("link.sav"));
  ReplacementFile file;
  ASSERT_TRUE(file.open(path("link.sav")));
  ASSERT_TRUE(writeText(file, "new"));
  ASSERT_TRUE(file.commit());
  EXPECT_TRUE(fs::is_symlink(path("link.sav")));
  EXPECT_EQ(contents(path("real.sav")), "new");
}

TEST_F(ReplacementFileTest, TheOldFilesPermissionsAreKept) {
  put(path("out.sav"), "old");
  chmod(path("out.sav").c_str(), 0640);
  ReplacementFile file;
  ASSERT_TRUE(file.open(path("out.sav")));
  // Nothing was written, so the new file is empty; only its mode matters here.
  ASSERT_TRUE(file.commit());
  struct stat info;
  ASSERT_EQ(stat(path("out.sav").c_str(), &info), 0);
  // The mask drops the file type bits, which `st_mode` holds beside the permissions.
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(ReplacementFileTest, ARelativeNameIsWrittenInTheCurrentDirectory) {
  const test::WorkingDirectory inside(directory);
  ReplacementFile file;
  // The name has no directory part, so the side file's place cannot be taken from a parent path.
  const bool opened = file.open("plain.txt");
  const bool committed = opened && writeText(file, "x") && file.commit();
  EXPECT_TRUE(committed);
  EXPECT_EQ(contents(path("plain.txt")), "x");
}

TEST_F(ReplacementFileTest, ADeviceIsWrittenInPlaceAndStaysADevice) {
  ReplacementFile file;
  ASSERT_TRUE(file.open("/dev/null"));
  // No side file exists for a device: renaming one over it would put a regular file in its place.
  EXPECT_TRUE(file.temporaryPath().empty());
  ASSERT_TRUE(writeText(file, "into nothing"));
  ASSERT_TRUE(file.commit());
  struct stat info;
  ASSERT_EQ(stat("/dev/null", &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));
}

TEST_F(ReplacementFileTest, APipeIsWrittenInPlaceAndOneWithoutAReaderRefused) {
  const std::string pipe = path("pipe");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  ReplacementFile file;
  EXPECT_FALSE(file.open(pipe));  // nobody reads it: no waiting
  // Without O_NONBLOCK this open would wait for a writer, and the test has only one thread. The
  // reader stays open until the bytes are read, as the second open needs it.
  const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ASSERT_TRUE(file.open(pipe));
  ASSERT_TRUE(writeText(file, "through"));
  ASSERT_TRUE(file.commit());
  char received[16] = {};
  // The 7 bytes fit in the pipe's buffer, so writing them before anyone reads does not block. The
  // zeroed array ends the string after them.
  EXPECT_EQ(read(reader, received, sizeof received), 7);
  EXPECT_EQ(std::string(received), "through");
  close(reader);
  struct stat info;
  ASSERT_EQ(stat(pipe.c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
  EXPECT_EQ(entries(), 1u);
}

}  // namespace
}  // namespace koru
