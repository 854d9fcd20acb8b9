/*
 * Runs startEditor itself and checks the banner, the rescue notice, the refusal for lack of memory
 * and the option letters. Passing false to the session leaves the start to the test, which can
 * first set memory, home directories or queued keys. The scripted keyboard throws ScriptExhausted
 * when a key is wanted and none is left, so a test without keys stops at the wait with the banner
 * or notice still on the screen. The rescue tests first move into a directory of their own,
 * because the start looks for rescue files in the working directory.
 */
#include "app/startup.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/session.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_directory.h"

namespace koru::test {
namespace {

TEST(Startup, BannerWaitsForAKeyUnlessTheFirstArgumentHoldsE) {
  EditorSession session({"x", "e"}, false);
  // A function key arrives as two bytes. If the banner took just one, the other would stay queued
  // and reach the editor as a key.
  session.queue({F1});
  ASSERT_TRUE(startEditor(session.editor, "/opt/koru/bin/koru"));
  EXPECT_TRUE(session.keyboard.empty());  // both bytes of the key were read
  EXPECT_EQ(session.editor.helpFilePath, "/opt/koru/bin/KORUHELP.FIL");
  EXPECT_EQ(session.editor.table.count, 1);
  EXPECT_EQ(session.row(25).substr(0, 8), " INSERT ");
}

TEST(Startup, BannerText) {
  EditorSession session({}, false);
  // There is memory for 50 records, yet the banner promises 21, so the number named is capped and
  // does not simply follow the memory.
  session.system.memory = RecordSize * 50;
  // Stop at the key wait and look at the banner.
  EXPECT_THROW(startEditor(session.editor, "koru"), ScriptExhausted);
  EXPECT_EQ(session.row(1), std::string(80, ' '));
  EXPECT_EQ(session.row(3).substr(0, 40),
            std::string(23, ' ') + "\xB3" + std::string(12, ' ') + "KORU");
  EXPECT_EQ(session.row(4).substr(23, 31), "\xB3 The Lantrel Sequence Editor \xB3");
  EXPECT_EQ(session.row(5).substr(23, 31),
            "\xB3"
            "        Version 1.09e        "
            "\xB3");
  EXPECT_EQ(
      session.row(9),
      "      \xB3    At the present time there is enough memory for 21 sequences. \xB3       ");
  EXPECT_EQ(
      session.row(10),
      "      \xB3                Length Limit: 18,000 characters                  \xB3       ");
  EXPECT_EQ(session.row(14).substr(23, 31), "\xB3 HINT: Use F3 to obtain HELP \xB3");
  EXPECT_EQ(session.row(18).substr(23, 31), "\xB3  Strike any key to continue \xB3");
  EXPECT_EQ(session.editor.console.screenCursorColumn(), 53);
  EXPECT_EQ(session.editor.console.screenCursorRow(), 24);
}

// The text may have 80 characters at most: with more, the unsigned subtraction wraps round and the
// string constructor throws. Comparing full rows also catches leftovers to the right of the text.
std::string padded(const std::string& text) {
  return text + std::string(80 - text.size(), ' ');
}

// The directory holds these rescue files and nothing else, each a second newer than the one
// before.
void onlyTheseRescues(const TempDir& dir, const std::vector<std::string>& names) {
  // The cases of a test share one directory, so files of the case before would otherwise be named
  // and counted too.
  for (const auto& entry : std::filesystem::directory_iterator(dir.directory()))
    std::filesystem::remove(entry.path());
  // Files written in quick succession can get the same time. Setting the times a second apart
  // fixes their order, on which the notice depends as it names the newest first.
  auto when = std::filesystem::file_time_type::clock::now();
  for (const std::string& name : names) {
    dir.write(name, name.ends_with(".sav") ? "\xFD" : ">s\nACGT\n");
    std::filesystem::last_write_time(dir.path(name), when += std::chrono::seconds(1));
  }
}

// Every rescue file in the directory KORU starts in and in the home directories is named at the
// start: on the banner below its boxes, or with e on the prompt rows until a key comes.
TEST(Startup, EveryRescueIsNamedAtTheStart) {
  TempDir start, home;
  const std::string older = "koru-rescue-20261224-153012.sav";
  const std::string newer = "koru-rescue-20261225-101500.sav";
  const std::string inHome = home.write(newer, "\xFD");
  const std::string hint = "      RESTORE (Alt-R) brings it back; FILER (Alt-F) erases it.";
  const std::string hints = "      RESTORE (Alt-R) brings one back; FILER (Alt-F) erases one.";
  const std::string heading =
      "Rescued when KORU was ended without QUIT (Alt-R restores, Alt-F erases):";
  struct Case {
    std::vector<std::string> arguments;
    std::vector<std::string> inStart;
    bool homeToo;
    // The screen row and its text without the padding. Rows that a case leaves out are not
    // compared.
    std::vector<std::pair<int, std::string>> rows;
  };
  // The banner names rescues from row 22 on. In the fourth case two names of 31 characters, with
  // the margin of 6 and a gap of 3, take 71 columns and share that row, so the hint stands in row
  // 23. In the third case the names take a row each and the hint moves to row 25. With e as the
  // first argument the notice has only rows 1 and 2; an e in the second argument still gives the
  // banner.
  const std::vector<Case> cases = {
      {{}, {}, false, {{21, ""}, {22, ""}, {23, ""}}},
      {{},
       {older},
       false,
       {{21, "      A workspace was rescued when KORU was ended without QUIT:"},
        {22, "      " + older},
        {23, hint}}},
      {{},
       {older},
       true,
       {{21, "      2 workspaces were rescued when KORU was ended without QUIT:"},
        {22, "      " + older},
        {23, "      " + inHome},
        {25, hints}}},
      {{"x", "e"}, {older, newer}, false, {{22, "      " + newer + "   " + older}, {23, hints}}},
      {{"e"}, {}, true, {{1, heading}, {2, inHome}}},
      {{"e", "aln.fasta"}, {older}, true, {{1, heading}, {2, older + " and 1 more"}}},
  };
  // This has to come before startEditor and last through the loop, because the names in the notice
  // are those of files in the working directory.
  const WorkingDirectory inside(start.directory());
  for (const Case& c : cases) {
    onlyTheseRescues(start, c.inStart);
    EditorSession session(c.arguments, false);
    // The file in the home directory exists in every case, so this setting alone decides whether
    // the start finds it. It must be made before startEditor looks.
    if (c.homeToo) session.editor.homeDirectories = {home.directory()};
    EXPECT_THROW(startEditor(session.editor, "koru"), ScriptExhausted);  // the key it waits for
    for (const auto& [row, text] : c.rows)
      EXPECT_EQ(session.row(row), padded(text)) << c.inStart.size() << " row " << row;
  }
}

// RESTORE reads no FASTA rescue: the notice names the ways that open one.
TEST(Startup, AFastaRescueIsNamedWithTheWayToOpenIt) {
  TempDir start;
  const std::string fasta = "koru-rescue-20261225-101500.fasta";
  const std::string fasta2 = "koru-rescue-20261225-101501.fasta";
  const std::string sav = "koru-rescue-20261224-153012.sav";
  struct Case {
    std::vector<std::string> arguments;
    std::vector<std::string> inStart;  // the oldest first
    std::pair<int, std::string> row;
  };
  // The wording depends on the kinds of file found: FASTA alone, or FASTA together with .sav. The
  // row depends on the widths: two FASTA names need 6 + 33 + 3 + 33 = 75 columns and go on two
  // rows, with the hint in row 25, while a .sav and a .fasta need 73, share row 22 and leave row
  // 23 to the hint.
  const std::vector<Case> cases = {
      {{}, {fasta}, {23, "      koru w FILE or INPUT (Alt-I) opens it; FILER (Alt-F) erases it."}},
      {{},
       {fasta, fasta2},
       {25, "      koru w FILE or INPUT (Alt-I) opens one; FILER (Alt-F) erases one."}},
      {{},
       {sav, fasta},
       {23, "      Alt-R restores a .sav, koru w FILE opens a .fasta; Alt-F erases one."}},
      {{"e"},
       {fasta},
       {1, "Rescued when KORU was ended without QUIT (koru w FILE or Alt-I; Alt-F erases):"}},
      {{"e"},
       {sav, fasta},
       {1, "Rescued when KORU was ended without QUIT (Alt-R, or koru w FILE; Alt-F erases):"}},
  };
  const WorkingDirectory inside(start.directory());
  for (const Case& c : cases) {
    onlyTheseRescues(start, c.inStart);
    EditorSession session(c.arguments, false);
    EXPECT_THROW(startEditor(session.editor, "koru"), ScriptExhausted);
    EXPECT_EQ(session.row(c.row.first), padded(c.row.second)) << c.inStart.size();
    // The last file written is the newest and is named first, so it is looked for in the first row
    // of names: row 2 with e, row 22 on the banner.
    EXPECT_NE(session.row(c.row.first == 1 ? 2 : 22).find(c.inStart.back()), std::string::npos);
  }
}

// More than two rows hold are counted; with e, the key that ends the notice does its own work.
TEST(Startup, TheRescueNoticeCountsWhatItCannotNameAndGivesWayToAKey) {
  TempDir start;
  const WorkingDirectory inside(start.directory());
  auto when = std::filesystem::file_time_type::clock::now();
  for (int second = 10; second < 16; ++second) {
    const std::string name = "koru-rescue-20261224-1530" + std::to_string(second) + ".sav";
    start.write(name, "\xFD");
    std::filesystem::last_write_time(start.path(name), when += std::chrono::seconds(1));
  }
  EditorSession banner({}, false);
  EXPECT_THROW(startEditor(banner.editor, "koru"), ScriptExhausted);
  EXPECT_EQ(banner.row(21),
            padded("      6 workspaces were rescued when KORU was ended without QUIT:"));
  EXPECT_EQ(banner.row(22),
            padded("      koru-rescue-20261224-153015.sav   koru-rescue-20261224-153014.sav"));
  // Three of the six are named and three counted. A fourth name with the count after it would need
  // 6 + 31 + 3 + 31 + 11 = 82 columns, more than the row has.
  EXPECT_EQ(banner.row(23), padded("      koru-rescue-20261224-153013.sav and 3 more"));
  EXPECT_EQ(banner.row(25),
            padded("      RESTORE (Alt-R) brings one back; FILER (Alt-F) erases one."));

  EditorSession quick({"e"}, false);
  quick.queue({"A"});
  ASSERT_TRUE(startEditor(quick.editor, "koru"));
  // No new key is given here: the A still in the queue is what the editor runs on. Had the notice
  // used it up, sequence 1 would stay empty.
  quick.press({});
  EXPECT_EQ(quick.residues(1), "A");
  EXPECT_EQ(quick.row(1).substr(0, 14), "      Sequence");
  EXPECT_EQ(quick.row(2), std::string(80, '\xC4'));
}

TEST(Startup, StopsWithThreeLinesWhenNotOneSequenceFits) {
  EditorSession session({"e"}, false);
  // One byte short of a single record, the largest memory that holds no sequence. No key is
  // queued, so startEditor must return false without waiting for one, or the test would end in
  // ScriptExhausted.
  session.system.memory = RecordSize - 1;
  EXPECT_FALSE(startEditor(session.editor, "koru"));
  EXPECT_EQ(session.row(1).substr(0, 48), " There is not enough memory to run this program!");
  EXPECT_EQ(session.row(2).substr(0, 51), " Please check if there are memory resident programs");
  EXPECT_EQ(session.row(3).substr(0, 39), " that can be deleted to make more room.");
}

TEST(Startup, OptionLettersAnywhereInAnyArgument) {
  // Capital and small letters count alike: F turns full redraw on, a turns the name match lines
  // off and C turns colour off. The plain session below shows the opposite setting of all three.
  EditorSession session({"eFaC"});
  EXPECT_TRUE(session.editor.state.fullRedrawOption);
  EXPECT_FALSE(session.editor.state.nameMatchLines);
  EXPECT_FALSE(session.editor.state.colourDisplay);
  EditorSession plain;
  EXPECT_FALSE(plain.editor.state.fullRedrawOption);
  EXPECT_TRUE(plain.editor.state.nameMatchLines);
  EXPECT_TRUE(plain.editor.state.colourDisplay);
}

}  // namespace
}  // namespace koru::test
