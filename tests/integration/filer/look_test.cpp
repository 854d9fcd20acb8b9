/*
 * Runs the FILER's L command on scripted keys and checks how a file is paged, framed, cut and
 * ended, and how failures are reported. Most checks read the screens the keyboard kept at waits or
 * the clock kept at delays, because the next command draws over the live console. A script closed
 * by Q makes run return true; one that runs out of keys makes it return false.
 */
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/integration/filer/filer_rig.h"

namespace koru::test {
namespace {

// The LOOK area is screen columns 2 to 79, rows 2 to 23.
std::string areaRow(const Screen& screen, int r) {
  // Row r is 1-based and the vector 0-based; dropping the first character and taking 78 leaves out
  // the frame in columns 1 and 80.
  return screen[static_cast<std::size_t>(r - 1)].substr(1, 78);
}
// The text may hold at most 78 characters: a longer one would wrap the unsigned subtraction.
std::string padded(const std::string& text) {
  return text + std::string(78 - text.size(), ' ');
}

std::string numberedLines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + "\r\n";
  return text;
}

TEST_F(FilerTest, LookShowsTwentyLinesAPageWithAnEmptyLineAfterEachPause) {
  // 45 lines make pages of 20, 20 and 5, hence three waits: two pauses and the end.
  writeFile("f.txt", numberedLines(45));
  // A key at each pause (a two-byte one at the second); X is the key left at the end.
  EXPECT_FALSE(run({"L", "f.txt", Enter, " ", F1, "X"}));
  ASSERT_EQ(keyboard.screensAtWaits.size(), 3u);
  const Screen& first = keyboard.screensAtWaits[0];
  for (int i = 1; i <= 20; ++i)
    EXPECT_EQ(areaRow(first, 1 + i), padded("line " + std::to_string(i)));
  EXPECT_EQ(areaRow(first, 22), padded(""));
  const Screen& second = keyboard.screensAtWaits[1];
  EXPECT_EQ(areaRow(second, 2), padded(""));
  for (int i = 21; i <= 40; ++i)
    EXPECT_EQ(areaRow(second, i - 18), padded("line " + std::to_string(i)));
  const Screen& last = keyboard.screensAtWaits[2];
  EXPECT_EQ(areaRow(last, 2), padded(""));
  for (int i = 41; i <= 45; ++i)
    EXPECT_EQ(areaRow(last, i - 38), padded("line " + std::to_string(i)));
  EXPECT_EQ(areaRow(last, 8), padded(""));
  EXPECT_TRUE(keyboard.empty());  // X was taken as the next command
}

TEST_F(FilerTest, LookFramesTheFileWithItsNameAndTheKeyHint) {
  writeFile("f.txt", "one\r\n");
  EXPECT_FALSE(run({"L", "f.txt", Enter, "X"}));
  ASSERT_EQ(keyboard.screensAtWaits.size(), 1u);
  const Screen& shown = keyboard.screensAtWaits[0];
  EXPECT_EQ(shown[0].substr(0, 14), "\xDA\xC4   f.txt   \xC4");
  EXPECT_EQ(shown[23].substr(14, 59),
            "     Type Any Key to Continue     or    <ESC> to  Quit     ");
  // Afterwards the FILER frame stands again.
  EXPECT_EQ(text(1, 1, 10), "\xDA\xC4 FILER \xC4");
  EXPECT_EQ(row(24), "\xC0" + std::string(78, '\xC4') + "\xD9");
}

TEST_F(FilerTest, LookEscAtThePauseEndsTheDisplayAtOnce) {
  writeFile("f.txt", numberedLines(45));
  // Esc drops the other 25 lines, so the single pause is the only recorded wait.
  EXPECT_TRUE(run({"L", "f.txt", Enter, Esc, "Q"}));  // Q is read by the menu: no wait at the end
  EXPECT_EQ(keyboard.screensAtWaits.size(), 1u);
}

TEST_F(FilerTest, LookShowsTheFirstSeventyFiveCharactersOfALongLine) {
  std::string longLine;
  // Ten groups of ten characters, numbered at their ends; the cut at 75 falls after "ACGTA" of the
  // eighth group.
  for (int i = 0; i < 10; ++i) longLine += "ACGTACGTA" + std::to_string(i);
  writeFile("long.txt", longLine + "\nshort\n");
  EXPECT_FALSE(run({"L", "long.txt", Enter, "X"}));
  ASSERT_EQ(keyboard.screensAtWaits.size(), 1u);
  EXPECT_EQ(areaRow(keyboard.screensAtWaits[0], 2), padded(longLine.substr(0, 75)));
  EXPECT_EQ(areaRow(keyboard.screensAtWaits[0], 3), padded("short"));
}

TEST_F(FilerTest, LookShowsEveryByteAsAGlyph) {
  // The zero byte is added apart because a C string would end there. CR vanishes before LF but
  // stays a glyph elsewhere, and the last line needs no LF.
  writeFile("bytes.bin", std::string("A\tB\x01\x1B\xFF\r\nC\rD\n") + std::string(1, '\0') + "E");
  EXPECT_FALSE(run({"L", "bytes.bin", Enter, "X"}));
  ASSERT_EQ(keyboard.screensAtWaits.size(), 1u);
  const Screen& shown = keyboard.screensAtWaits[0];
  EXPECT_EQ(areaRow(shown, 2), padded("A\tB\x01\x1B\xFF"));
  EXPECT_EQ(areaRow(shown, 3), padded("C\rD"));
  EXPECT_EQ(areaRow(shown, 4), padded(std::string(1, '\0') + "E"));
}

TEST_F(FilerTest, LookOfAnEmptyFileWaitsForTheNextCommand) {
  writeFile("empty.txt", "");
  EXPECT_TRUE(run({"L", "empty.txt", Enter, "Q"}));
  EXPECT_EQ(keyboard.screensAtWaits.size(), 1u);
}

TEST_F(FilerTest, LookFailuresShowTheirMessage) {
  std::filesystem::create_directory(directory / "folder");
  // A pipe without a writer would block a plain open, and /dev/zero never ends.
  ASSERT_EQ(::mkfifo((directory / "pipe").c_str(), 0600), 0);          // opening it must not wait
  ASSERT_EQ(::symlink("/dev/zero", (directory / "zero").c_str()), 0);  // nor reading it
  for (const char* name : {"missing.txt", "folder", "pipe", "zero"}) {
    startAgain();
    EXPECT_FALSE(run({"L", name, Enter}));
    ASSERT_EQ(clock.delays, std::vector<int>{1000}) << name;
    // Index 2 is screen row 3, read from column 3.
    EXPECT_EQ(clock.screensAtDelays[0][2].substr(2, 32), "I/O Error       LOOK   aborted  ");
  }
}

TEST_F(FilerTest, LookWithAnEmptyNameDoesNothing) {
  EXPECT_TRUE(run({"L", Enter, "Q"}));
  EXPECT_TRUE(clock.delays.empty());
  EXPECT_TRUE(keyboard.screensAtWaits.empty());
}

}  // namespace
}  // namespace koru::test
