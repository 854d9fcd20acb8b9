#include <filesystem>
#include <string>
#include <vector>

#include "common/shown_text.h"
#include "tests/integration/filer/filer_rig.h"

namespace koru::test {
namespace {

using Names = std::vector<std::string>;
namespace fs = std::filesystem;

// The Directory window's interior starts at screen column 5 and row 10; its row 11 is row 20.
// The path line keeps to columns 1 to 39 of the window, left of the prompt that shares its row.
constexpr int PathRow = 20;
std::string pathLine(const Screen& screen) {
  return screen[PathRow - 1].substr(4, 39);
}
std::string pathLineOf(const std::string& pattern) {
  const std::string line =
      "\xFE"
      "Path = " +
      shownEnd(pattern, 31);
  return line + std::string(39 - line.size(), ' ');
}

TEST_F(FilerTest, DirectoryAsksWithTheCurrentDirectoryAsPattern) {
  EXPECT_FALSE(run({"D"}));  // stops while the answer is typed
  const std::string pattern = directory.string() + "/*.*";
  EXPECT_EQ(text(9, 4, 13),
            "\xDA\xC4"
            "Directory\xC4\xC4");
  EXPECT_EQ(text(10, 5, 49 + static_cast<int>(pattern.size())),
            "> IF the search pattern " + pattern + "  is O.K. then type <RET>");
  EXPECT_EQ(text(11, 5, 32), "   Otherwise enter a new pattern");
  EXPECT_EQ(editor.console.screenCursorRow(), 12);  // the answer goes on row 3 of the window
}

TEST_F(FilerTest, DirectoryListsFilesBrightAndSubdirectoriesNormalButNoHiddenNames) {
  writeFile("alpha.seq");
  writeFile("README");
  writeFile(".hidden");
  fs::create_directory(directory / "globins");
  fs::create_directory(directory / ".cache");

  EXPECT_FALSE(run({"D", Enter, "X"}));  // X is the key that ends the listing, then a command
  const Screen shown = screenOf(editor.console);
  EXPECT_EQ(sorted(listedNames(shown)), (Names{"README", "alpha.seq", "globins"}));
  EXPECT_EQ(pathLine(shown), pathLineOf(directory.string() + "/*.*"));
  EXPECT_EQ(foreground(5, PathRow), 7);
  for (int slot = 0; slot < 3; ++slot) {
    const int column = 5 + 14 * slot;
    const bool isDirectory = text(10, column, 7) == "globins";
    EXPECT_EQ(foreground(column, 10), isDirectory ? 7 : 15) << text(10, column, 13);
  }
}

// Names of the file system are shown as the glyphs of their characters; a character without one
// as '?', and a name that is no UTF-8 by the glyphs of its bytes.
TEST_F(FilerTest, DirectoryShowsNamesOutsideAsciiByTheirGlyphs) {
  writeFile("caf\xC3\xA9.txt");
  writeFile("\xE2\x82\xAC.txt");  // the euro sign has no glyph
  writeFile("old\xE9.txt");       // Latin-1
  EXPECT_FALSE(run({"D", Enter, "X"}));
  EXPECT_EQ(sorted(listedNames(screenOf(editor.console))),
            (Names{"?.txt", "caf\x82.txt", "old\xE9.txt"}));
}

TEST_F(FilerTest, DirectoryEndsWithAPromptAndTheWaitingKeyIsTheNextCommand) {
  writeFile("one.txt");
  EXPECT_TRUE(run({"D", Enter, "Q"}));  // the Q that ends the listing quits the FILER
  ASSERT_EQ(keyboard.screensAtWaits.size(), 1u);
  const Screen& atEnd = keyboard.screensAtWaits[0];
  EXPECT_EQ(atEnd[PathRow - 1].substr(43, 30), "    Type any key to continue  ");
  EXPECT_EQ(listedNames(atEnd), Names{"one.txt"});
}

TEST_F(FilerTest, DirectoryPromptIsClearedWhenTheKeyComes) {
  EXPECT_FALSE(run({"D", Enter, "X"}));
  EXPECT_EQ(text(PathRow, 44, 33), std::string(33, ' '));
  EXPECT_EQ(listedNames(screenOf(editor.console)), Names{});  // an empty directory lists nothing
}

TEST_F(FilerTest, DirectoryAnswersMakeThePattern) {
  fs::create_directories(directory / "work" / "sub");
  const WorkingDirectory inWork(directory / "work");
  writeFile("top.txt");
  writeFile("work/a.txt");
  writeFile("work/b.seq");
  writeFile("work/sub/inner.txt");
  struct Case {
    const char* answer;
    std::string path;
    Names names;
  };
  const std::string work = (directory / "work").string();
  const Case cases[] = {
      {"*.txt", work + "/*.txt", {"a.txt"}},
      {"*.TXT", work + "/*.TXT", {"a.txt"}},
      {"sub/", work + "/sub/*.*", {"inner.txt"}},
      {"..", directory.string() + "/*.*", {"top.txt", "work"}},
      {"../*.txt", directory.string() + "/*.txt", {"top.txt"}},
      {"*", work + "/*", {"sub"}},
      {"nothing.*", work + "/nothing.*", {}},
      {"missing/*.*", work + "/missing/*.*", {}},
  };
  for (const Case& c : cases) {
    startAgain();
    EXPECT_FALSE(run({"D", c.answer, Enter, "X"})) << c.answer;
    const Screen shown = screenOf(editor.console);
    EXPECT_EQ(pathLine(shown), pathLineOf(c.path)) << c.answer;
    EXPECT_EQ(sorted(listedNames(shown)), c.names) << c.answer;
  }
}

TEST_F(FilerTest, SixtyEntriesPauseOnceAfterFiftyAndShowTheRestOnASecondScreen) {
  Names all;
  for (int i = 0; i < 60; ++i) {
    all.push_back("seq" + std::to_string(100 + i) + ".txt");
    writeFile(all.back());
  }
  EXPECT_FALSE(run({"D", Enter}));  // stops at the pause, where a key is read
  const Screen first = screenOf(editor.console);
  const Names firstNames = listedNames(first);
  EXPECT_EQ(firstNames.size(), 50u);
  EXPECT_EQ(first[PathRow - 1].substr(43, 29), "    Type any key to continue ");

  startAgain();
  EXPECT_FALSE(run({"D", Enter, Keys::extended(59), "X"}));  // a two-byte key continues
  ASSERT_EQ(keyboard.screensAtWaits.size(), 1u);             // only the wait at the end
  const Screen second = keyboard.screensAtWaits[0];
  Names secondNames = listedNames(second);
  EXPECT_EQ(secondNames.size(), 10u);
  EXPECT_EQ(pathLine(second).substr(0, 8),
            "\xFE"
            "Path = ");
  EXPECT_EQ(second[PathRow - 1].substr(43, 29), "    Type any key to continue ");
  secondNames.insert(secondNames.end(), firstNames.begin(), firstNames.end());
  EXPECT_EQ(sorted(secondNames), all);
}

TEST_F(FilerTest, FiftyEntriesFillOneScreenWithoutAPause) {
  for (int i = 0; i < 50; ++i) writeFile("n" + std::to_string(i));
  EXPECT_FALSE(run({"D", Enter, "X"}));
  ASSERT_EQ(keyboard.screensAtWaits.size(), 1u);
  EXPECT_EQ(listedNames(keyboard.screensAtWaits[0]).size(), 50u);
}

TEST_F(FilerTest, LongNamesAreCutToTheirColumnAndKeepTheirCase) {
  writeFile("A_Very_Long_Alignment_Name.Fasta");
  writeFile("MixedCase.Seq");
  EXPECT_FALSE(run({"D", Enter, "X"}));
  EXPECT_EQ(sorted(listedNames(screenOf(editor.console))),
            (Names{"A_Very_Long_\xAF", "MixedCase.Seq"}));
}

}  // namespace
}  // namespace koru::test
