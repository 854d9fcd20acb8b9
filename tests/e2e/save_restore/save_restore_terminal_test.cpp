// A workspace outlives the program: typed, saved, KORU quit and started again in the same
// terminal, restored, and the same screen is back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/support/tmux_session.h"
#include "tests/support/temp_dir.h"

namespace koru::e2e {
namespace {

namespace fs = std::filesystem;

class SaveAndRestore : public testing::Test {
 protected:
  void SetUp() override {
    // Skipping comes first, so a machine without tmux reports the tests as skipped, while a
    // missing KORU_BINARY on a machine with tmux is a failure.
    if (!tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    ASSERT_FALSE(koruPath().empty()) << "KORU_BINARY names no program";
    // koru starts in this folder, so a bare name typed at its prompts, such as work.sav, is looked
    // up under `directory`, where the tests check for it.
    options.directory = directory.string();
  }

  // Two runs of koru, one after the other, in one terminal.
  std::string twoRuns() const {
    // The semicolon starts the second run whatever exit status the first one ends with.
    const std::string koru = TmuxSession::command({koruPath(), "e"});
    return koru + "; " + koru;
  }

  // Must stay declared before `directory`, which is initialised from it.
  test::TempDir temp{"koru-e2e-save"};
  const fs::path directory{temp.directory()};
  TmuxOptions options;
};

TEST_F(SaveAndRestore, TheSameScreenComesBackAfterAQuitAndAStart) {
  TmuxSession tmux(twoRuns(), options);
  ASSERT_TRUE(tmux.waitForText(" INSERT ")) << tmux.screenText();
  tmux.typeText("ACGTACGT");
  tmux.sendKeys({"M-c"});  // a second sequence, appended
  tmux.typeText("a");
  tmux.sendKeys({"Home"});
  tmux.typeText("GGG TTT");
  tmux.sendKeys({"Up", "Home"});
  // The keys are handled by another process, so the test waits for sequence 1, position 1 before
  // going on; the screen compared at the end includes this status row.
  ASSERT_TRUE(tmux.waitForRow(1, "      Sequence  1             Position     1"))
      << tmux.screenText();

  tmux.sendKeys({"M-s"});
  ASSERT_TRUE(
      tmux.waitForRow(1, "SAVE ... What is the name of the saved file?    ....   <RET> to abort"))
      << tmux.screenText();
  EXPECT_EQ(tmux.row(2), ">");
  tmux.typeText("work.sav");
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitForRow(1, "      Sequence  1")) << tmux.screenText();
  // Taken only once the status row has replaced the prompt, so that the prompt is not part of the
  // screen to be compared.
  const std::vector<std::string> saved = tmux.screen();
  // The 3 counts once per file and the 82 once per sequence, followed by the letters and one more.
  // ACGTACGT gives 8 + 1 = 9; the second sequence gives 7 + 1 = 8, from the a and the six letters
  // of GGG TTT, so its blank adds nothing. The total is 184 bytes.
  EXPECT_EQ(fs::file_size(directory / "work.sav"), 3u + (82 + 9) + (82 + 8));

  tmux.sendKeys({"F10"});
  ASSERT_TRUE(tmux.waitForText("If you really want to quit you must type a Y"))
      << tmux.screenText();
  tmux.sendKeys({"y"});
  // The second run starts with one empty sequence.
  ASSERT_TRUE(tmux.waitUntil([](const std::vector<std::string>& rows) {
    // Indexes count from 0, so these are screen rows 3 and 4. Row 4 without its mark tells the new
    // run from the old one, which had a second sequence; without this wait the restore key could
    // reach the first run.
    return rows.size() > 3 && rows[2].find("1►☺....") != std::string::npos &&
           rows[3].find("►") == std::string::npos;
  })) << tmux.screenText();

  tmux.sendKeys({"M-r"});
  ASSERT_TRUE(tmux.waitForRow(
      1, "RESTORE ... What is the name of the Saved file?    ....   <RET> to abort"))
      << tmux.screenText();
  tmux.typeText("work.sav");
  tmux.sendKeys({"Enter"});
  // Every row has to match, the status row with the cursor's position included.
  ASSERT_TRUE(tmux.waitUntil([&](const std::vector<std::string>& rows) { return rows == saved; }))
      << "expected:\n"
      <<
      [&] {
        std::string text;
        for (const auto& row : saved) text += row + "\n";
        return text;
      }()
      << "got:\n"
      << tmux.screenText();
}

TEST_F(SaveAndRestore, SavingOverAnOldFileAsksAndKeepsNothingBeside) {
  TmuxSession tmux(TmuxSession::command({koruPath(), "e"}), options);
  ASSERT_TRUE(tmux.waitForText(" INSERT ")) << tmux.screenText();
  tmux.typeText("ACGT");
  tmux.sendKeys({"S-F10"});
  ASSERT_TRUE(tmux.waitForRow(1, "SAVE ...")) << tmux.screenText();
  tmux.typeText("work.sav");
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitForRow(1, "      Sequence  1")) << tmux.screenText();
  // Four letters and one more: 3 + 82 + 5 = 90 bytes. After GG is typed and saved over it, six
  // letters make it 92, which shows that the new contents replaced the old.
  EXPECT_EQ(fs::file_size(directory / "work.sav"), 3u + 82 + 5);

  tmux.typeText("GG");
  tmux.sendKeys({"S-F10"});
  ASSERT_TRUE(tmux.waitForRow(1, "SAVE ...")) << tmux.screenText();
  tmux.typeText("work.sav");
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitForRow(25, "**  THE  FILE ALREADY EXISTS  **")) << tmux.screenText();
  // The answer is sent only when the question is up, after the notice in row 25 has been seen.
  ASSERT_TRUE(tmux.waitForRow(1, "Do you want to overwrite it?", 5s)) << tmux.screenText();
  tmux.sendKeys({"y"});
  ASSERT_TRUE(tmux.waitForRow(1, "      Sequence  1")) << tmux.screenText();
  EXPECT_EQ(fs::file_size(directory / "work.sav"), 3u + 82 + 7);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory))
    names.push_back(entry.path().filename());
  // The list must hold exactly this name: a temporary or backup file left in the folder fails the
  // test.
  EXPECT_EQ(names, std::vector<std::string>{"work.sav"});
}

// A name typed with letters outside ASCII is the file's name in the file system's UTF-8.
TEST_F(SaveAndRestore, ANameOutsideAsciiIsTheFilesName) {
  TmuxSession tmux(twoRuns(), options);
  ASSERT_TRUE(tmux.waitForText(" INSERT ")) << tmux.screenText();
  tmux.typeText("ACGT");
  tmux.sendKeys({"M-s"});
  ASSERT_TRUE(tmux.waitForRow(1, "SAVE ... What is the name of the saved file?"))
      << tmux.screenText();
  tmux.typeText("séquence.sav");
  ASSERT_TRUE(tmux.waitForRow(2, ">séquence.sav")) << tmux.screenText();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitForRow(1, "      Sequence  1")) << tmux.screenText();
  // The two escapes are the UTF-8 bytes of é. The q after them is no hexadecimal digit, so it ends
  // the second escape.
  EXPECT_TRUE(fs::exists(directory / "s\xC3\xA9quence.sav"));
  tmux.sendKeys({"F10", "y"});
  ASSERT_TRUE(tmux.waitForText(" INSERT ")) << tmux.screenText();
  tmux.sendKeys({"M-r"});
  ASSERT_TRUE(tmux.waitForRow(1, "RESTORE ... What is the name of the Saved file?"))
      << tmux.screenText();
  tmux.typeText("séquence.sav");
  tmux.sendKeys({"Enter"});
  // A fresh run shows nothing between the two marks, so the letters here come from the restored
  // file.
  EXPECT_TRUE(tmux.waitForText("►ACGT☺")) << tmux.screenText();
}

}  // namespace
}  // namespace koru::e2e
