// REALIGN as a user meets it in a terminal: koru opens unaligned globins, Ctrl-R W has MAFFT
// align them, the screen shows MAFFT's gaps and Ctrl-U takes them back; a fake aligner that never
// ends shows its seconds and Esc ends it with what it started.
#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "alignment/alignment.h"
#include "tests/e2e/support/tmux_session.h"
#include "tests/support/polling.h"
#include "tests/support/temp_dir.h"

namespace koru::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string Globins = "/usr/share/EMBOSS/test/data/globins.fasta";

class RealignInTerminal : public testing::Test {
 protected:
  void SetUp() override {
    if (!tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    ASSERT_FALSE(koruPath().empty()) << "KORU_BINARY names no program";
    ASSERT_TRUE(fs::exists(Globins)) << "emboss-test is not installed";
    options.directory = directory.string();
  }

  // The first 60 places of a row as the screen shows them, gaps as blanks, without the blanks
  // at the end, which the terminal's rows leave out.
  static std::string shown(std::string row) {
    row.resize(60, ' ');
    for (char& c : row)
      if (c == '-') c = ' ';
    return trimmed(row);
  }
  static std::string trimmed(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }
  // Whether screen row `r` shows `residues` as its line: they end it.
  static bool rowShows(const TmuxSession& tmux, int r, const std::string& residues) {
    return trimmed(tmux.row(r)).ends_with(residues);
  }

  // KORU_ALIGNER names a fake that starts a sleep and waits for it for ever, once it has written
  // its group's id and the sleep's into the file it returns.
  fs::path useNeverEndingAligner() {
    const fs::path fake = directory / "fake";
    const fs::path pids = directory / "pids";
    std::ofstream(fake) << "#!/bin/sh\nsleep 1000 &\necho \"$$ $!\" > " << pids.string()
                        << ".part\nmv " << pids.string() << ".part " << pids.string() << "\nwait\n";
    fs::permissions(fake, fs::perms::owner_all);
    options.environment.push_back("KORU_ALIGNER=" + fake.string() + " {in} {out}");
    return pids;
  }

  static void quit(TmuxSession& tmux) {
    tmux.sendKeys({"F10"});
    ASSERT_TRUE(tmux.waitForText("If you really want to quit you must type a Y"));
    tmux.sendKeys({"y"});
    ASSERT_EQ(tmux.waitForExit(), 0) << tmux.screenText();
  }

  test::TempDir temp{"koru-e2e-realign"};
  const fs::path directory{temp.directory()};
  TmuxOptions options;
};

TEST_F(RealignInTerminal, MafftAlignsTheWorkspaceAsByHandAndCtrlUTakesItBack) {
  const std::string byHand = (directory / "by-hand.fa").string();
  ASSERT_EQ(
      std::system(("mafft --auto --quiet " + Globins + " > " + byHand + " 2>/dev/null").c_str()),
      0);
  const auto aligned = alignment::readAlignment(test::fileBytes(byHand), alignment::Format::Fasta);
  const auto unaligned =
      alignment::readAlignment(test::fileBytes(Globins), alignment::Format::Fasta);
  ASSERT_EQ(aligned.records.size(), 7u);

  TmuxSession tmux(TmuxSession::command({koruPath(), "e", Globins}), options);
  ASSERT_TRUE(tmux.waitForText(" INSERT ")) << tmux.screenText();
  tmux.sendKeys({"C-r"});
  ASSERT_TRUE(tmux.waitForText("REALIGN  W)hole workspace")) << tmux.screenText();
  tmux.sendKeys({"w"});
  ASSERT_TRUE(tmux.waitForText("MAFFT realigned 7 sequences.", 60s)) << tmux.screenText();
  // With seven sequences a line group is eight rows: sequence i's first line is row 2 + i.
  for (int i = 0; i < 7; ++i)
    EXPECT_TRUE(rowShows(tmux, 3 + i, shown(aligned.records[i].residues))) << tmux.row(3 + i);
  tmux.sendKeys({"C-u"});
  const std::string first = shown(unaligned.records[0].residues);
  ASSERT_TRUE(tmux.waitUntil([&](const std::vector<std::string>&) {
    return rowShows(tmux, 3, first);
  })) << tmux.screenText();
  quit(tmux);
}

TEST_F(RealignInTerminal, EscEndsAnAlignerThatNeverEndsAndEverythingItStarted) {
  const fs::path pids = useNeverEndingAligner();

  TmuxSession tmux(TmuxSession::command({koruPath(), "e", Globins}), options);
  ASSERT_TRUE(tmux.waitForText(" INSERT ")) << tmux.screenText();
  const std::string firstRow = tmux.row(3);
  tmux.sendKeys({"C-r", "w"});
  ASSERT_TRUE(tmux.waitForText("fake is realigning ... 1 s")) << tmux.screenText();
  ASSERT_TRUE(test::pollUntil([&] { return fs::exists(pids); }, 10s));
  tmux.sendKeys({"x"});
  ASSERT_TRUE(tmux.waitForText("Esc stops it; 1 key dropped")) << tmux.screenText();
  tmux.sendKeys({"Escape"});
  ASSERT_TRUE(tmux.waitForText("REALIGN stopped: nothing is changed.")) << tmux.screenText();
  EXPECT_EQ(tmux.row(3), firstRow);
  // The message stands until its wait ends, and takes a key pressed meanwhile.
  ASSERT_TRUE(tmux.waitUntil([&](const std::vector<std::string>&) {
    return tmux.row(25).find("REALIGN stopped") == std::string::npos;
  })) << tmux.screenText();

  pid_t group = 0, sleeper = 0;
  std::ifstream(pids) >> group >> sleeper;
  ASSERT_GT(group, 0);
  EXPECT_TRUE(test::pollUntil(
      [&] { return kill(sleeper, 0) == -1 && errno == ESRCH && kill(-group, 0) == -1; }, 10s));
  quit(tmux);
}

// Ended from outside while the aligner runs: koru ends, and so does everything the aligner began.
TEST_F(RealignInTerminal, SigtermWhileAnAlignerRunsLeavesNothingRunning) {
  const fs::path pids = useNeverEndingAligner();

  TmuxSession tmux(TmuxSession::command({koruPath(), "e", Globins}), options);
  ASSERT_TRUE(tmux.waitForText(" INSERT ")) << tmux.screenText();
  const std::optional<pid_t> koru = tmux.childPid();
  ASSERT_TRUE(koru);
  tmux.sendKeys({"C-r", "w"});
  ASSERT_TRUE(test::pollUntil([&] { return fs::exists(pids); }, 10s));
  pid_t group = 0, sleeper = 0;
  std::ifstream(pids) >> group >> sleeper;
  ASSERT_GT(group, 0);
  ASSERT_EQ(kill(*koru, SIGTERM), 0);
  EXPECT_TRUE(tmux.waitForExit());
  EXPECT_TRUE(test::pollUntil(
      [&] { return kill(sleeper, 0) == -1 && errno == ESRCH && kill(-group, 0) == -1; }, 10s));
}

}  // namespace
}  // namespace koru::e2e
