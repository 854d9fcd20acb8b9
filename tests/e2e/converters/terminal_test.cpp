// The converters on a real terminal: tmux runs them in an 80 x 25 window, keys are typed with
// send-keys and the screen is read with capture-pane.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/converters/run_program.h"
#include "tests/unit/convert/saved_workspace.h"

namespace koru {
namespace {

namespace fs = std::filesystem;
using test::runProgram;

// One tmux server of its own, with one 80 x 25 window running the program.
class TmuxWindow {
 public:
  TmuxWindow(const std::string& command, const std::string& directory)
      : socket_("koru-convert-" + std::to_string(getpid())), directory_(directory) {
    tmux({"-f", "/dev/null", "new-session", "-d", "-x", "80", "-y", "25", "-s", "koru",
          "cd '" + directory + "' && exec " + command});
    tmux({"set-option", "-t", "koru", "remain-on-exit", "on"});
  }
  ~TmuxWindow() { tmux({"kill-server"}); }

  void type(const std::string& text) { tmux({"send-keys", "-t", "koru", "-l", text}); }
  void press(const std::string& key) { tmux({"send-keys", "-t", "koru", key}); }
  std::vector<std::string> rows() {
    std::vector<std::string> lines;
    std::istringstream in(tmux({"capture-pane", "-p", "-t", "koru"}));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    lines.resize(25);
    return lines;
  }
  std::string screen() {
    std::string text;
    for (const auto& row : rows()) text += row + "\n";
    return text;
  }
  // Waits up to ten seconds for `text` to show anywhere on the screen.
  bool waitFor(const std::string& text) {
    for (int i = 0; i < 200; ++i) {
      if (screen().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  std::string format(const std::string& variable) {
    std::string value = tmux({"display-message", "-p", "-t", "koru", variable});
    while (!value.empty() && value.back() == '\n') value.pop_back();
    return value;
  }
  bool waitForExit() {
    for (int i = 0; i < 200; ++i) {
      if (format("#{pane_dead}") == "1") return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

 private:
  std::string tmux(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"/usr/bin/tmux", "-u", "-L", socket_});
    return runProgram(arguments, "", directory_, 10).output;
  }
  std::string socket_;
  std::string directory_;
};

class ConvertersOnATerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (access("/usr/bin/tmux", X_OK) != 0)
      GTEST_FAIL() << "tmux is missing: scripts/install-deps.sh installs it";
    char pattern[] = "/tmp/koru-e2e-tmux-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    directory = pattern;
  }
  void TearDown() override { fs::remove_all(directory); }
  fs::path directory;
};

TEST_F(ConvertersOnATerminal, TheBannerStaysOnTopWhileTheRestScrolls) {
  std::vector<test::SavedSequence> sequences;
  for (int i = 1; i <= 18; ++i)
    sequences.push_back({"seq " + std::to_string(i), 'N', "ACGTACGTAC"});
  ASSERT_TRUE(test::writeSaveFile((directory / "work.sav").string(), sequences));
  std::ofstream(directory / "taken.phy") << "keep me";

  TmuxWindow window(KORU2PHY_PROGRAM, directory);
  ASSERT_TRUE(window.waitFor("What is the name of the KORU save file?")) << window.screen();
  window.type("work.sav");
  window.press("Enter");
  ASSERT_TRUE(window.waitFor("Don't exceed the maximum")) << window.screen();
  auto rows = window.rows();
  EXPECT_EQ(rows[0], "               KORU  to  PHYLIP  file  conversion  utility.");
  EXPECT_EQ(rows[1], "     NOTE:  The default maximum sequence length is 5000 sites");
  // The question has scrolled away below the banner; the last lines stand at the bottom.
  EXPECT_EQ(window.screen().find("What is the name"), std::string::npos) << window.screen();
  EXPECT_EQ(rows[23], "     Don't exceed the maximum allowed by the target program!");
  EXPECT_EQ(rows[24], "     >");
  EXPECT_EQ(window.format("#{scroll_region_upper},#{scroll_region_lower}"), "2,24");
  window.type("10");
  window.press("Enter");
  ASSERT_TRUE(window.waitFor("Output filename?")) << window.screen();

  // An existing file: a single key answers the question, without Enter.
  window.type("taken.phy");
  window.press("Enter");
  ASSERT_TRUE(window.waitFor("Y to overwrite")) << window.screen();
  window.type("n");
  ASSERT_TRUE(window.waitFor("Y to overwrite\n\nOutput filename?")) << window.screen();
  window.type("new.phy");
  window.press("Enter");
  ASSERT_TRUE(window.waitFor("That's all folks")) << window.screen();
  ASSERT_TRUE(window.waitForExit());
  EXPECT_EQ(window.format("#{pane_dead_status}"), "0");
  // The whole screen scrolls again once the program has ended.
  EXPECT_EQ(window.format("#{scroll_region_upper},#{scroll_region_lower}"), "0,24");

  std::ifstream taken(directory / "taken.phy");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(taken), {}), "keep me");
  EXPECT_TRUE(fs::exists(directory / "new.phy"));
}

TEST_F(ConvertersOnATerminal, NamesFromTheFileAreShownAsGlyphs) {
  ASSERT_TRUE(test::writeSaveFile((directory / "work.sav").string(), {{"bell\x07"
                                                                       "one",
                                                                       'N', "ACGT"},
                                                                      {"esc\x1b"
                                                                       "[2J",
                                                                       'N', "ACGT"},
                                                                      {"x", 'N', "ACGT"}}));
  TmuxWindow window(KORU2PHY_PROGRAM, directory);
  ASSERT_TRUE(window.waitFor("What is the name of the KORU save file?")) << window.screen();
  window.type("work.sav");
  window.press("Enter");
  ASSERT_TRUE(window.waitFor("Accepting BELL•ONE")) << window.screen();
  EXPECT_TRUE(window.waitFor("Accepting ESC←[2J")) << window.screen();
  // Nothing cleared the screen: the banner is still there.
  EXPECT_EQ(window.rows()[0], "               KORU  to  PHYLIP  file  conversion  utility.");
}

TEST_F(ConvertersOnATerminal, EndOfInputEndsTheProgramWithAFailure) {
  TmuxWindow window(KORUCLAL_PROGRAM, directory);
  ASSERT_TRUE(window.waitFor("What is the name of the KORU save file?")) << window.screen();
  window.press("C-d");
  ASSERT_TRUE(window.waitForExit()) << window.screen();
  EXPECT_EQ(window.format("#{pane_dead_status}"), "1");
  EXPECT_EQ(window.format("#{scroll_region_upper},#{scroll_region_lower}"), "0,24");
}

}  // namespace
}  // namespace koru
