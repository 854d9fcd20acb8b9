// koru ended from outside keeps a changed workspace in a rescue file, and the next start in that
// directory tells of it; a write beyond the file-size limit is a command's error, not the end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/e2e/support/tmux_session.h"
#include "tests/support/temp_dir.h"

namespace koru::e2e {
namespace {

namespace fs = std::filesystem;

class Rescue : public testing::Test {
 protected:
  void SetUp() override {
    if (!tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    ASSERT_FALSE(koruPath().empty()) << "KORU_BINARY names no program";
    options.directory = directory.string();
    options.environment = {"HOME=" + (directory / "home").string()};
    fs::create_directory(directory / "home");
  }

  // The rescue files in a directory.
  static std::vector<std::string> rescueFiles(const fs::path& where) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(where)) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with("koru-rescue-") && name.ends_with(".sav")) names.push_back(name);
    }
    return names;
  }
  // Waits until a rescue file is there (its writer may still be running a moment).
  std::vector<std::string> waitForRescueFile(const fs::path& where) const {
    std::vector<std::string> names;
    pollUntil(
        [&] {
          names = rescueFiles(where);
          return !names.empty();
        },
        10s, 50ms);
    return names;
  }

  // Starts koru in the directory, types two sequences and waits until they are shown.
  static void typeAWorkspace(TmuxSession& tmux) {
    ASSERT_TRUE(tmux.waitForText(" INSERT ")) << tmux.screenText();
    tmux.typeText("ACGTTGCA");
    tmux.sendKeys({"M-c"});  // a second sequence
    tmux.typeText("a");
    tmux.sendKeys({"Home"});
    tmux.typeText("GGGCCC");
    ASSERT_TRUE(tmux.waitForText("►GGGCCC☺")) << tmux.screenText();
  }

  // RESTORE of the file `name`, until `shown` is on the screen.
  static void restore(TmuxSession& tmux, const std::string& name, std::string_view shown) {
    tmux.sendKeys({"M-r"});
    ASSERT_TRUE(tmux.waitForText("RESTORE ... What is the name of the Saved file?"))
        << tmux.screenText();
    tmux.typeText(name);
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(tmux.waitForText(shown)) << tmux.screenText();
  }
  // SAVE's question answered with `name`.
  static void saveAs(TmuxSession& tmux, const std::string& name) {
    tmux.sendKeys({"M-s"});
    ASSERT_TRUE(tmux.waitForText("SAVE ... What is the name of the saved file?"))
        << tmux.screenText();
    tmux.typeText(name);
    tmux.sendKeys({"Enter"});
  }

  // A new start in the directory: the banner names the rescue file, RESTORE brings it back.
  void restoreOnTheNextStart(const std::string& rescued) {
    TmuxSession tmux(TmuxSession::command({koruPath()}), options);
    ASSERT_TRUE(tmux.waitForText("A workspace was rescued when KORU was ended without QUIT:"))
        << tmux.screenText();
    EXPECT_TRUE(tmux.waitForRow(22, "      " + rescued)) << tmux.screenText();
    EXPECT_TRUE(
        tmux.waitForRow(23, "      RESTORE (Alt-R) brings it back; FILER (Alt-F) erases it."))
        << tmux.screenText();
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(tmux.waitForText(" INSERT ")) << tmux.screenText();
    restore(tmux, rescued, "►ACGTTGCA☺");
    EXPECT_TRUE(tmux.waitForText("►GGGCCC☺")) << tmux.screenText();
  }

  test::TempDir temp{"koru-e2e-rescue"};
  const fs::path directory{temp.directory()};
  TmuxOptions options;
};

// The pane is closed under koru (tmux ends it with SIGHUP, and its terminal goes away).
TEST_F(Rescue, ClosingTheTerminalKeepsTheWorkspace) {
  {
    TmuxSession tmux(TmuxSession::command({koruPath(), "e"}), options);
    typeAWorkspace(tmux);
  }  // the server ends, and with it the pane
  const std::vector<std::string> rescued = waitForRescueFile(directory);
  ASSERT_EQ(rescued.size(), 1u);
  EXPECT_TRUE(std::regex_match(rescued[0], std::regex(R"(koru-rescue-\d{8}-\d{6}\.sav)")))
      << rescued[0];
  // The normal save-file format: 3 + (82 + 9) + (82 + 7) bytes.
  EXPECT_EQ(fs::file_size(directory / rescued[0]), 3u + 91 + 89);
  restoreOnTheNextStart(rescued[0]);
}

TEST_F(Rescue, SigtermKeepsTheWorkspaceAndSaysWhere) {
  TmuxSession tmux(TmuxSession::command({koruPath(), "e"}) + "; echo \"EXIT=$?\"", options);
  typeAWorkspace(tmux);
  const std::optional<pid_t> pid = tmux.childPid();
  ASSERT_TRUE(pid);
  ASSERT_EQ(kill(*pid, SIGTERM), 0);
  ASSERT_TRUE(tmux.waitForNormalScreenText("EXIT=143")) << tmux.screenText();
  const std::vector<std::string> rescued = rescueFiles(directory);
  ASSERT_EQ(rescued.size(), 1u);
  const std::string told = "koru: your workspace is rescued in " +
                           (directory / rescued[0]).string() + "; RESTORE brings it back";
  // The line is longer than the terminal: the pane's history joins what it wrapped.
  EXPECT_TRUE(tmux.waitUntil([&] { return tmux.history(); },
                             [&](const std::vector<std::string>& lines) {
                               return std::find(lines.begin(), lines.end(), told) != lines.end();
                             },
                             10s))
      << tmux.screenText();
  restoreOnTheNextStart(rescued[0]);
}

// A session manager ends a login's programs with SIGTERM and SIGHUP at once: the second request
// does not cut the rescue short, at the key wait nor in the middle of a command's question.
TEST_F(Rescue, TwoRequestsAtOnceStillKeepTheWorkspace) {
  struct Case {
    std::vector<std::string> keys;  // what koru is doing when the signals come
    std::string shown;
  };
  const std::vector<Case> cases = {
      {{}, "►GGGCCC☺"},
      {{"M-s"}, "SAVE ... What is the name of the saved file?"},
  };
  for (const Case& c : cases) {
    TmuxSession tmux(TmuxSession::command({koruPath(), "e"}) + "; echo \"EXIT=$?\"", options);
    typeAWorkspace(tmux);
    tmux.sendKeys(c.keys);
    ASSERT_TRUE(tmux.waitForText(c.shown)) << tmux.screenText();
    const std::optional<pid_t> pid = tmux.childPid();
    ASSERT_TRUE(pid);
    ASSERT_EQ(kill(*pid, SIGTERM), 0);
    // On a busy machine koru may have ended by the first before the second comes.
    ASSERT_TRUE(kill(*pid, SIGHUP) == 0 || errno == ESRCH) << std::strerror(errno);
    ASSERT_TRUE(tmux.waitForNormalScreenText("EXIT=143")) << c.shown << "\n" << tmux.screenText();
    const std::vector<std::string> rescued = rescueFiles(directory);
    ASSERT_EQ(rescued.size(), 1u) << c.shown;
    EXPECT_EQ(fs::file_size(directory / rescued[0]), 3u + 91 + 89) << c.shown;
    fs::remove(directory / rescued[0]);
  }
}

// A rescue in the home directory is named when koru starts again in its start directory, with e
// too, until it has been restored and its workspace saved: then it is removed, and the next start
// is quiet.
TEST_F(Rescue, ARescueIsNamedAtEveryStartUntilItIsRestoredAndSaved) {
  const fs::path rescued = directory / "home" / "koru-rescue-20261224-153012.sav";
  {
    std::string record = std::string("\xFD\x01\x00\x05\x00", 5) + "ACGT\x01";
    record += '\x01' + std::string(64, 'r');
    record += std::string(6, '\0') + std::string("\x81\0\0\0\0\0", 6) + "N" + std::string(2, '\0');
    std::ofstream(rescued, std::ios::binary) << record;
  }
  const std::string script =
      TmuxSession::command({koruPath(), "e"}) + "; " + TmuxSession::command({koruPath()});
  TmuxSession tmux(script, options);
  ASSERT_TRUE(tmux.waitForRow(
      1, "Rescued when KORU was ended without QUIT (Alt-R restores, Alt-F erases):"))
      << tmux.screenText();
  EXPECT_TRUE(tmux.waitForRow(2, rescued.string())) << tmux.screenText();
  restore(tmux, rescued.string(), "►ACGT☺");  // Alt-R, which ends the notice, does its work
  saveAs(tmux, "work.sav");
  ASSERT_TRUE(tmux.waitForRow(25, "Saved; the rescue koru-rescue-20261224-153012.sav is removed"))
      << tmux.screenText();
  EXPECT_FALSE(fs::exists(rescued));
  ASSERT_TRUE(tmux.waitForText(" INSERT ")) << tmux.screenText();
  tmux.sendKeys({"F10"});
  ASSERT_TRUE(tmux.waitForText("If you really want to quit you must type a Y"))
      << tmux.screenText();
  tmux.sendKeys({"y"});
  ASSERT_TRUE(tmux.waitForText("Strike any key to continue")) << tmux.screenText();
  EXPECT_EQ(tmux.row(21), "") << tmux.screenText();
}

// A start directory that cannot be written (it is gone): the rescue file goes to the home
// directory.
TEST_F(Rescue, TheHomeDirectoryTakesItWhenTheStartDirectoryCannot) {
  const fs::path start = directory / "start";
  fs::create_directory(start);
  options.directory = start.string();
  TmuxSession tmux(TmuxSession::command({koruPath(), "e"}) + "; echo \"EXIT=$?\"", options);
  typeAWorkspace(tmux);
  fs::remove(start);
  const std::optional<pid_t> pid = tmux.childPid();
  ASSERT_TRUE(pid);
  ASSERT_EQ(kill(*pid, SIGTERM), 0);
  ASSERT_TRUE(tmux.waitForNormalScreenText("EXIT=143")) << tmux.screenText();
  EXPECT_EQ(rescueFiles(directory / "home").size(), 1u);
}

// Nothing changed since the start, or since the last SAVE: nothing is written.
TEST_F(Rescue, AnUnchangedWorkspaceLeavesNoFile) {
  TmuxSession tmux(TmuxSession::command({koruPath(), "e"}) + "; echo \"EXIT=$?\"", options);
  typeAWorkspace(tmux);
  tmux.sendKeys({"M-s"});
  ASSERT_TRUE(tmux.waitForText("SAVE ... What is the name of the saved file?"))
      << tmux.screenText();
  tmux.typeText("work.sav");
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitUntil([&](const std::vector<std::string>&) {
    return fs::exists(directory / "work.sav");
  })) << tmux.screenText();
  ASSERT_TRUE(tmux.waitForRow(1, "      Sequence  2")) << tmux.screenText();
  const std::optional<pid_t> pid = tmux.childPid();
  ASSERT_TRUE(pid);
  ASSERT_EQ(kill(*pid, SIGHUP), 0);
  ASSERT_TRUE(tmux.waitForNormalScreenText("EXIT=129")) << tmux.screenText();
  EXPECT_TRUE(rescueFiles(directory).empty());
  EXPECT_TRUE(rescueFiles(directory / "home").empty());
}

// Under `ulimit -f` SAVE and PUT fail with their own messages; koru goes on, the old file stays,
// the database is as it was and no temporary file is left.
TEST_F(Rescue, WritesBeyondTheFileSizeLimitAreErrorsOfTheirCommands) {
  {
    std::ofstream big(directory / "big.sav", std::ios::binary);
    std::string record = std::string("\xFD\x01\x00", 3);
    const int length = 5001;
    record += static_cast<char>(length & 0xFF);
    record += static_cast<char>(length >> 8);
    record += std::string(5000, 'A') + '\x01';
    record += '\x01' + std::string(64, 'b');
    record += std::string(6, '\0') + std::string("\x81\0\0\0\0\0", 6) + "N" + std::string(2, '\0');
    big << record;
  }
  std::ofstream(directory / "out.sav") << "old";
  TmuxSession tmux("ulimit -f 2; " + TmuxSession::command({koruPath(), "e"}), options);
  ASSERT_TRUE(tmux.waitForText(" INSERT ")) << tmux.screenText();
  restore(tmux, "big.sav", "►AAAAAAAAAA");
  saveAs(tmux, "out.sav");
  ASSERT_TRUE(tmux.waitForText("Do you want to overwrite it?")) << tmux.screenText();
  tmux.sendKeys({"y"});
  ASSERT_TRUE(tmux.waitForRow(25, "**  I/O  ERROR ON WRITE TO SAVE FILE ... save aborted  **"))
      << tmux.screenText();
  ASSERT_TRUE(tmux.waitForText(" INSERT ")) << tmux.screenText();  // still running
  tmux.sendKeys({"C-F10"});  // PUT: 5,000 residues take 1,250 bytes, more than the limit
  ASSERT_TRUE(tmux.waitForRow(1, "PUT: What is the name of the database?")) << tmux.screenText();
  tmux.typeText("db");
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(
      tmux.waitForRow(25, "**** PUT aborted: the data base could not be written; it is unchanged"))
      << tmux.screenText();
  ASSERT_TRUE(tmux.waitForText(" INSERT ")) << tmux.screenText();
  EXPECT_EQ(fs::file_size(directory / "db.sqn"), 0u);
  EXPECT_EQ(fs::file_size(directory / "db.sin"), 0u);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory))
    names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"big.sav", "db.sin", "db.sqn", "home", "out.sav"}));
  std::ifstream old(directory / "out.sav");
  std::string text;
  old >> text;
  EXPECT_EQ(text, "old");
}

}  // namespace
}  // namespace koru::e2e
