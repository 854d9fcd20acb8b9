// The FILER in a real terminal: koru runs in tmux in a fresh directory of its own.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "tests/e2e/support/tmux_session.h"
#include "tests/support/temp_dir.h"

namespace koru::e2e {
namespace {

namespace fs = std::filesystem;

// Drives koru through a tmux session the way a user would and checks both the screen it draws and
// the files it changes on disk. Each test first writes its files, then calls openFiler, which
// starts the editor in the fixture's directory and opens the FILER. From there a test sends a key
// and waits for the prompt it brings up before sending the next one, since koru runs as a separate
// process. Each test ends by waiting for the editor's status line in row 25, which shows that the
// FILER was left.
constexpr std::string_view KeySummary =
    "F1=space F2=Delspace F3=Help F4=Trans F6=Match F7=Blck F8=Find F10=QUIT";
constexpr std::string_view MenuLine = "C = change directory     L = look        Q = quit";

class FilerTerminal : public testing::Test {
 protected:
  void SetUp() override {
    // A skip or a fatal failure in SetUp keeps the test body from running, so openFiler can rely
    // on tmux and a program path being there.
    if (!tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    ASSERT_FALSE(koruPath().empty()) << "KORU_BINARY names no program";
  }

  void writeFile(const std::string& name, const std::string& content) {
    // Binary mode keeps the "\r\n" as written, and the temporary stream is closed at the end of
    // the statement, so the content is on disk before koru starts.
    std::ofstream(directory / name, std::ios::binary) << content;
  }

  // Starts koru in the directory and opens the FILER with Alt-F.
  TmuxSession& openFiler() {
    TmuxOptions options;
    options.directory = directory.string();
    tmux = std::make_unique<TmuxSession>(TmuxSession::command({koruPath(), "e"}), options);
    // EXPECT, not ASSERT, because ASSERT needs a function that returns void; after a failure here
    // the test goes on. Alt-F is sent only once the editor has drawn its status line.
    EXPECT_TRUE(tmux->waitForRow(25, " INSERT " + std::string(KeySummary))) << tmux->screenText();
    tmux->sendKeys({"M-f"});
    EXPECT_TRUE(tmux->waitForText(MenuLine)) << tmux->screenText();
    return *tmux;
  }

  test::TempDir temp{"filer-e2e"};
  // Initialised from temp, so it must be declared after it. Symbolic links are resolved because
  // the tests compare this path with the one koru shows.
  const fs::path directory{fs::canonical(temp.directory())};
  std::unique_ptr<TmuxSession> tmux;  // ended before the directory goes
};

TEST_F(FilerTerminal, ListsTheDirectoryAndQuitsWithTheKeyThatEndsTheListing) {
  writeFile("globin.seq", "ACGT\r\n");
  writeFile(".profile", "hidden");
  fs::create_directory(directory / "Alignments");
  TmuxSession& t = openFiler();
  EXPECT_NE(t.row(1).find(" FILER "), std::string::npos) << t.screenText();
  EXPECT_NE(t.row(23).find("The current drive and directory settings are " + directory.string()),
            std::string::npos)
      << t.screenText();

  t.sendKeys({"d"});
  ASSERT_TRUE(t.waitForText("> IF the search pattern " + directory.string() + "/*.*"))
      << t.screenText();
  // Enter alone accepts the pattern the prompt offers.
  t.sendKeys({"Enter"});
  ASSERT_TRUE(t.waitForText("Type any key to continue")) << t.screenText();
  const std::string listing = t.screenText();
  EXPECT_NE(listing.find("globin.seq"), std::string::npos) << listing;
  EXPECT_NE(listing.find("Alignments"), std::string::npos) << listing;
  // Alignments has no dot in its name and is listed under *.* all the same, while a name that
  // starts with a dot stays out.
  EXPECT_EQ(listing.find(".profile"), std::string::npos) << listing;
  EXPECT_NE(t.row(20).find("■Path = " + directory.string() + "/*.*"), std::string::npos) << listing;

  t.sendKeys({"q"});  // ends the listing and, as the next command, the FILER
  EXPECT_TRUE(t.waitForRow(25, " INSERT " + std::string(KeySummary))) << t.screenText();
  // The end mark right after the arrow shows sequence 1 still empty: none of the keys typed in the
  // FILER ended up in it.
  EXPECT_TRUE(t.waitForRow(3, "           N  1►☺" + std::string(59, '.'))) << t.screenText();
}

TEST_F(FilerTerminal, RenamesAndErasesAFile) {
  writeFile("old.seq", "ACGT\r\n");
  writeFile("other.seq", "TTTT\r\n");
  TmuxSession& t = openFiler();

  t.sendKeys({"r"});
  ASSERT_TRUE(t.waitForText("RENAME what file?")) << t.screenText();
  t.typeText("old.seq");
  t.sendKeys({"Enter"});
  ASSERT_TRUE(t.waitForText("What is the new name for " + (directory / "old.seq").string() + "?"))
      << t.screenText();
  t.typeText("new.seq");
  t.sendKeys({"Enter"});
  // koru renames in its own time, so the test polls the directory for up to ten seconds.
  EXPECT_TRUE(pollUntil([&] { return fs::exists(directory / "new.seq"); }, 10s));
  EXPECT_FALSE(fs::exists(directory / "old.seq"));
  ASSERT_TRUE(t.waitForText(MenuLine)) << t.screenText();

  t.sendKeys({"e"});
  ASSERT_TRUE(t.waitForText("Erase which file?")) << t.screenText();
  t.typeText("new.seq");
  t.sendKeys({"Enter"});
  EXPECT_TRUE(pollUntil([&] { return !fs::exists(directory / "new.seq"); }, 10s));
  EXPECT_TRUE(fs::exists(directory / "other.seq"));

  // The same name a second time: the file is gone by now, so the command has to report an error.
  t.sendKeys({"e"});
  ASSERT_TRUE(t.waitForText("Erase which file?")) << t.screenText();
  t.typeText("new.seq");
  t.sendKeys({"Enter"});
  EXPECT_TRUE(t.waitForText("I/O ERROR .. command aborted")) << t.screenText();
  t.sendKeys({"F10"});
  EXPECT_TRUE(t.waitForRow(25, " INSERT " + std::string(KeySummary))) << t.screenText();
}

TEST_F(FilerTerminal, LooksAtAFilePageByPage) {
  std::string text;
  for (int i = 1; i <= 25; ++i) text += "line " + std::to_string(i) + "\r\n";
  writeFile("notes.txt", text);
  TmuxSession& t = openFiler();

  t.sendKeys({"l"});
  ASSERT_TRUE(t.waitForText("LOOK at what file?")) << t.screenText();
  t.typeText("notes.txt");
  t.sendKeys({"Enter"});
  ASSERT_TRUE(t.waitForText("Type Any Key to Continue     or    <ESC> to  Quit")) << t.screenText();
  EXPECT_NE(t.row(1).find("   notes.txt   "), std::string::npos) << t.screenText();
  EXPECT_TRUE(t.waitForRow(2, "│line 1")) << t.screenText();
  // rfind with position 0 matches only at the start of the row.
  EXPECT_EQ(t.row(21).rfind("│line 20", 0), 0u) << t.screenText();
  EXPECT_EQ(t.screenText().find("line 21"), std::string::npos) << t.screenText();

  t.sendKeys({"Space"});
  ASSERT_TRUE(t.waitForRow(3, "│line 21")) << t.screenText();
  EXPECT_EQ(t.row(7).rfind("│line 25", 0), 0u) << t.screenText();

  t.sendKeys({"Escape"});  // the end of the file: this key is the next FILER command
  EXPECT_TRUE(t.waitForRow(25, " INSERT " + std::string(KeySummary))) << t.screenText();
}

}  // namespace
}  // namespace koru::e2e
