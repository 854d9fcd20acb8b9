#include <gtest/gtest.h>

#include <filesystem>

#include "app/startup.h"
#include "tests/support/session.h"
#include "tests/support/temp_dir.h"

namespace koru::test {
namespace {

TEST(Startup, BannerWaitsForAKeyUnlessTheFirstArgumentHoldsE) {
  EditorSession session({"x", "e"}, false);
  session.queue({F1});
  ASSERT_TRUE(startEditor(session.editor, "/opt/koru/bin/koru"));
  EXPECT_TRUE(session.keyboard.empty());  // both bytes of the key were read
  EXPECT_EQ(session.editor.helpFilePath, "/opt/koru/bin/KORUHELP.FIL");
  EXPECT_EQ(session.editor.table.count, 1);
  EXPECT_EQ(session.row(25).substr(0, 8), " INSERT ");
}

TEST(Startup, BannerText) {
  EditorSession session({}, false);
  session.system.memory = RecordSize * 50;
  // Stop at the key wait and look at the banner.
  EXPECT_THROW(startEditor(session.editor, "koru"), ScriptExhausted);
  EXPECT_EQ(session.row(1), std::string(80, ' '));
  EXPECT_EQ(session.row(3).substr(0, 40), std::string(23, ' ') + "\xB3" + std::string(12, ' ') + "KORU");
  EXPECT_EQ(session.row(4).substr(23, 31), "\xB3 The Lantrel Sequence Editor \xB3");
  EXPECT_EQ(session.row(5).substr(23, 31), "\xB3" "        Version 1.09e        " "\xB3");
  EXPECT_EQ(session.row(9),
            "      \xB3    At the present time there is enough memory for 21 sequences. \xB3       ");
  EXPECT_EQ(session.row(10),
            "      \xB3                Length Limit: 18,000 characters                  \xB3       ");
  EXPECT_EQ(session.row(14).substr(23, 31), "\xB3 HINT: Use F3 to obtain HELP \xB3");
  EXPECT_EQ(session.row(18).substr(23, 31), "\xB3  Strike any key to continue \xB3");
  EXPECT_EQ(session.editor.console.screenCursorColumn(), 53);
  EXPECT_EQ(session.editor.console.screenCursorRow(), 24);
}

// A rescue file in the directory KORU starts in is named on the banner, the newest of them; the
// banner of a directory without one says nothing of it.
TEST(Startup, TheBannerNamesARescuedWorkspace) {
  TempDir dir;
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir.directory());
  EditorSession none({}, false);
  EXPECT_THROW(startEditor(none.editor, "koru"), ScriptExhausted);
  EXPECT_EQ(none.row(21), std::string(80, ' '));

  dir.write("koru-rescue-20261224-153012.sav", "\xFD");
  EditorSession rescued({}, false);
  EXPECT_THROW(startEditor(rescued.editor, "koru"), ScriptExhausted);
  std::filesystem::current_path(before);
  const auto padded = [](std::string text) { return text + std::string(80 - text.size(), ' '); };
  EXPECT_EQ(rescued.row(21),
            padded("      A workspace was rescued here when KORU was last ended without QUIT:"));
  EXPECT_EQ(rescued.row(22),
            padded("      koru-rescue-20261224-153012.sav   RESTORE (Alt-R) brings it back."));
  EXPECT_EQ(rescued.row(18).substr(23, 31), "\xB3  Strike any key to continue \xB3");
}

TEST(Startup, StopsWithThreeLinesWhenNotOneSequenceFits) {
  EditorSession session({"e"}, false);
  session.system.memory = RecordSize - 1;
  EXPECT_FALSE(startEditor(session.editor, "koru"));
  EXPECT_EQ(session.row(1).substr(0, 48), " There is not enough memory to run this program!");
  EXPECT_EQ(session.row(2).substr(0, 51), " Please check if there are memory resident programs");
  EXPECT_EQ(session.row(3).substr(0, 39), " that can be deleted to make more room.");
}

TEST(Startup, OptionLettersAnywhereInAnyArgument) {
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
