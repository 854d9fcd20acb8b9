// A sequence typed in a real terminal, stored with PUT in a new database, and fetched back
// with GET as a second sequence.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/e2e/support/tmux_session.h"
#include "tests/support/temp_dir.h"

namespace koru::e2e {
namespace {

namespace fs = std::filesystem;

std::string contentsOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class DatabaseInATerminal : public testing::Test {
 protected:
  void SetUp() override {
    if (!tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    ASSERT_FALSE(koruPath().empty()) << "KORU_BINARY names no program";
    options.directory = directory.string();
  }

  test::TempDir temp{"koru-e2e-database"};
  const fs::path directory{temp.directory()};
  TmuxOptions options;
};

TEST_F(DatabaseInATerminal, ASequencePutIsGotBack) {
  TmuxSession tmux(TmuxSession::command({koruPath(), "e"}), options);
  ASSERT_TRUE(tmux.waitForText(" INSERT ")) << tmux.screenText();
  tmux.typeText("ACGTNACGTA");  // one N in ten: packed, with an exception line

  tmux.sendKeys({"C-F10"});
  ASSERT_TRUE(tmux.waitForRow(1, "PUT: What is the name of the database?      <RET> to abort"))
      << tmux.screenText();
  tmux.typeText("seqs");
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitForRow(1, "Sequence #1 has no name, please enter a name     <RET> to abort"))
      << tmux.screenText();
  tmux.typeText("MYSEQ");
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitForRow(1, "      Sequence  1")) << tmux.screenText();
  EXPECT_EQ(contentsOf(directory / "seqs.sin"), "MYSEQ 0 10 D\r\n5 N\r\n");
  EXPECT_EQ(fs::file_size(directory / "seqs.sqn"), 3u);

  tmux.sendKeys({"C-F9"});
  ASSERT_TRUE(tmux.waitForRow(1, "GET: What is the name of the database?      <RET> to abort"))
      << tmux.screenText();
  tmux.typeText("seqs");
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitForRow(1, "GET what sequence?")) << tmux.screenText();
  tmux.typeText("myseq");  // names are looked up without regard to case
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(
      tmux.waitForRow(1, "INPUT...Insert or Append? I inserts, A appends  anything else ignores"))
      << tmux.screenText();
  tmux.sendKeys({"a"});
  // The fetched sequence stands under the typed one with the same residues, under the name as
  // it was asked for, and is the current one.
  ASSERT_TRUE(tmux.waitForRow(1, "      Sequence  2")) << tmux.screenText();
  EXPECT_TRUE(tmux.row(3).starts_with("     MYSEQ N  1►ACGTNACGTA☺.")) << tmux.screenText();
  EXPECT_TRUE(tmux.row(4).starts_with("     myseq N  2►ACGTNACGTA☺.")) << tmux.screenText();
}

}  // namespace
}  // namespace koru::e2e
