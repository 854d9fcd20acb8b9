// koru under an address-space limit opens a file that needs more memory than it may take: the file
// is named in one message line, and koru goes on with the workspace it had, nothing half-read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/e2e/support/tmux_session.h"
#include "tests/support/temp_dir.h"

namespace koru::e2e {
namespace {

namespace fs = std::filesystem;

// Under the 64 MB a file may have, and yet a FASTA reader keeps something of every one of its
// twelve million records (a name, a length): far more than the limit below.
constexpr std::size_t TinyRecords = 12'000'000;
constexpr int AddressSpaceKilobytes = 300'000;

class MemoryLimit : public testing::Test {
 protected:
  void SetUp() override {
    if (!tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
#ifdef KORU_SANITIZED
    // AddressSanitizer reserves far more address space than any limit this test can set.
    GTEST_SKIP() << "a koru built with AddressSanitizer cannot run under an address-space limit";
#endif
    ASSERT_FALSE(koruPath().empty()) << "KORU_BINARY names no program";
    options.directory = directory.string();
    std::string records;
    for (std::size_t i = 0; i < 1000; ++i) records += ">a\nA\n";
    std::ofstream file(directory / "many.fasta", std::ios::binary);
    for (std::size_t i = 0; i < TinyRecords / 1000; ++i) file << records;
  }

  // koru with these letters and arguments, its address space limited.
  static std::string limitedKoru(const std::string& arguments, const std::string& letters = "e",
                                 int kilobytes = AddressSpaceKilobytes) {
    return "ulimit -v " + std::to_string(kilobytes) + "; " +
           TmuxSession::command({koruPath(), letters}) + " " + arguments + "; echo \"EXIT=$?\"";
  }

  // F10 and Y: koru ends with 0.
  static void quitWell(TmuxSession& tmux) {
    tmux.sendKeys({"F10"});
    ASSERT_TRUE(tmux.waitForText("If you really want to quit you must type a Y"))
        << tmux.screenText();
    tmux.sendKeys({"y"});
    EXPECT_TRUE(tmux.waitForNormalScreenText("EXIT=0")) << tmux.screenText();
  }

  test::TempDir temp{"koru-e2e-memory"};
  const fs::path directory{temp.directory()};
  TmuxOptions options;
};

TEST_F(MemoryLimit, AFileLargerThanMemoryLeavesTheWorkspaceAsItWas) {
  TmuxSession tmux(limitedKoru("many.fasta"), options);
  ASSERT_TRUE(tmux.waitForRow(25, "Not enough memory for many.fasta.", 30s)) << tmux.screenText();
  ASSERT_TRUE(tmux.waitForRow(25, " INSERT ")) << tmux.screenText();
  EXPECT_TRUE(tmux.waitForText(" 1►☺")) << tmux.screenText();  // the one empty sequence

  tmux.typeText("ACGT");
  ASSERT_TRUE(tmux.waitForText(" 1►ACGT☺")) << tmux.screenText();
  tmux.sendKeys({"M-i"});
  ASSERT_TRUE(tmux.waitForText("What is the name of the input file?")) << tmux.screenText();
  tmux.typeText("many.fasta");
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitForRow(25, "Not enough memory for many.fasta.", 30s)) << tmux.screenText();
  ASSERT_TRUE(tmux.waitForRow(25, " INSERT ")) << tmux.screenText();
  EXPECT_TRUE(tmux.waitForText(" 1►ACGT☺")) << tmux.screenText();
  EXPECT_EQ(tmux.screenText().find(" 2►"), std::string::npos) << tmux.screenText();

  quitWell(tmux);
}

// With option w no limit of the workspace cuts the file first: one of 40 MB in an address space
// of 60 MB is stopped by the memory alone, also where the threads that read a large file in
// pieces cannot be had.
TEST_F(MemoryLimit, WithOptionWAFileLargerThanMemoryStartsTheEmptyWorkspace) {
  {
    const std::string line = ">s\n" + std::string(1 << 20, 'A') + "\n";
    std::ofstream file(directory / "huge.fasta", std::ios::binary);
    for (int i = 0; i < 40; ++i) file << line;
  }
  TmuxSession tmux(limitedKoru("huge.fasta", "ew", 60'000), options);
  ASSERT_TRUE(tmux.waitForRow(25, "Not enough memory for huge.fasta.", 30s)) << tmux.screenText();
  ASSERT_TRUE(tmux.waitForRow(25, " INSERT ")) << tmux.screenText();
  EXPECT_TRUE(tmux.waitForText(" 1►☺")) << tmux.screenText();
  EXPECT_EQ(tmux.screenText().find(" 2►"), std::string::npos) << tmux.screenText();
  quitWell(tmux);
}

}  // namespace
}  // namespace koru::e2e
