// The converters on a real terminal: tmux runs them in an 80 x 25 window, keys are typed with
// send-keys and the screen is read with capture-pane.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/e2e/support/tmux_session.h"
#include "tests/support/temp_dir.h"
#include "tests/unit/savefile/save_files.h"

namespace koru {
namespace {

namespace fs = std::filesystem;
using e2e::TmuxOptions;
using e2e::TmuxSession;

const std::string Title = "               KORU  to  PHYLIP  file  conversion  utility.";
const std::string Note = "     NOTE:  The default maximum sequence length is 5000 sites";

class ConvertersOnATerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!e2e::tmuxAvailable())
      GTEST_FAIL() << "tmux is missing: scripts/install-deps.sh installs it";
    options.directory = directory.string();
  }
  void save(const std::vector<test::SavedSequence>& sequences) {
    ASSERT_TRUE(test::writeSaveFile((directory / "work.sav").string(), sequences));
  }

  test::TempDir temp{"koru-e2e-tmux"};
  const fs::path directory{temp.directory()};
  TmuxOptions options;
};

TEST_F(ConvertersOnATerminal, TheBannerStaysOnTopWhileTheRestScrolls) {
  std::vector<test::SavedSequence> sequences;
  for (int i = 1; i <= 18; ++i)
    sequences.push_back({"seq " + std::to_string(i), 'N', "ACGTACGTAC"});
  save(sequences);
  std::ofstream(directory / "taken.phy") << "keep me";

  // After the program the shell writes 30 lines: the whole screen scrolls again by then.
  TmuxSession tmux(
      TmuxSession::command({KORU2PHY_PROGRAM}) +
          "; echo status $?; i=0; while [ $i -lt 30 ]; do echo after $i; i=$((i+1)); done",
      options);
  ASSERT_TRUE(tmux.waitForText("What is the name of the KORU save file?")) << tmux.screenText();
  EXPECT_EQ(tmux.row(1), Title);
  EXPECT_EQ(tmux.row(2), Note);
  EXPECT_EQ(tmux.row(3), "");
  EXPECT_EQ(tmux.row(4), "What is the name of the KORU save file?    ....   <RET> to abort");
  tmux.typeText("work.sav");
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitForText("Don't exceed the maximum")) << tmux.screenText();
  // The question has scrolled away below the banner; the last lines stand at the bottom.
  EXPECT_EQ(tmux.row(1), Title);
  EXPECT_EQ(tmux.row(2), Note);
  EXPECT_EQ(tmux.screenText().find("What is the name"), std::string::npos) << tmux.screenText();
  EXPECT_EQ(tmux.row(24), "     Don't exceed the maximum allowed by the target program!");
  EXPECT_EQ(tmux.row(25), "     >");
  tmux.typeText("10");
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitForText("Output filename?")) << tmux.screenText();

  // An existing file: a single key answers the question, without Enter.
  tmux.typeText("taken.phy");
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitForText("Y to overwrite")) << tmux.screenText();
  tmux.typeText("n");
  ASSERT_TRUE(tmux.waitUntil([](const std::vector<std::string>& rows) {
    return rows.size() >= 25 && rows[22] == "" && rows[23] == "Output filename?" && rows[24] == ">";
  })) << tmux.screenText();
  EXPECT_EQ(tmux.row(1), Title);
  tmux.typeText("new.phy");
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitForText("after 29")) << tmux.screenText();
  EXPECT_TRUE(tmux.waitForExit().has_value());
  const auto history = tmux.history();
  EXPECT_NE(std::find(history.begin(), history.end(), "That's all folks"), history.end());
  EXPECT_NE(std::find(history.begin(), history.end(), "status 0"), history.end());
  EXPECT_EQ(tmux.row(1).substr(0, 6), "after ") << tmux.screenText();

  std::ifstream taken(directory / "taken.phy");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(taken), {}), "keep me");
  EXPECT_TRUE(fs::exists(directory / "new.phy"));
}

TEST_F(ConvertersOnATerminal, BytesOfNamesAreShownAsGlyphs) {
  save({{"bell\x07"
         "one",
         'N', "ACGT"},
        {"esc\x1b"
         "[2J",
         'N', "ACGT"},
        {"x", 'N', "ACGT"}});
  TmuxSession tmux(TmuxSession::command({KORU2PHY_PROGRAM}), options);
  ASSERT_TRUE(tmux.waitForText("What is the name of the KORU save file?")) << tmux.screenText();
  tmux.typeText("work.sav");
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitForText("Accepting BELL•ONE")) << tmux.screenText();
  EXPECT_TRUE(tmux.waitForText("Accepting ESC←[2J")) << tmux.screenText();
  // Nothing cleared the screen: the banner is still there.
  EXPECT_EQ(tmux.row(1), Title);
}

TEST_F(ConvertersOnATerminal, EndOfInputEndsTheProgramWithAFailure) {
  // The shell reports the status: tmux may show the pane as ended before it has the status.
  TmuxSession tmux(TmuxSession::command({KORUCLAL_PROGRAM}) + "; echo exit status $?", options);
  ASSERT_TRUE(tmux.waitForText("What is the name of the KORU save file?")) << tmux.screenText();
  tmux.sendKeys({"C-d"});
  EXPECT_TRUE(tmux.waitForText("exit status 1")) << tmux.screenText();
}

}  // namespace
}  // namespace koru
