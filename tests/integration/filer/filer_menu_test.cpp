#include <string>

#include "tests/integration/filer/filer_rig.h"
#include "tests/support/session.h"

namespace koru::test {
namespace {

TEST_F(FilerTest, ShowsTheFrameTheMenuAndTheCurrentDirectory) {
  EXPECT_FALSE(run({}));  // stops at the menu, waiting for a command
  EXPECT_EQ(text(1, 1, 10), "\xDA\xC4 FILER \xC4");
  EXPECT_EQ(text(24, 1, 1), "\xC0");
  EXPECT_EQ(text(2, 2, 16),
            "\xDA\xC4"
            "Command Menu\xC4\xC4");
  EXPECT_EQ(text(3, 3, 37), "CHOOSE a command from the list below.");
  EXPECT_EQ(text(4, 3, 55), "     D = directory            R = rename      E = erase");
  EXPECT_EQ(text(5, 3, 54), "     C = change directory     L = look        Q = quit");
  EXPECT_EQ(text(7, 2, 2), "\xC0\xC4");
  EXPECT_EQ(row(23), "\xB3The current drive and directory settings are " + directory.string() +
                         std::string(80 - 47 - directory.string().size(), ' ') + "\xB3");
}

TEST_F(FilerTest, QuitKeysLeaveAClearedScreenInBrightLightGreyOnBlack) {
  for (const Keys& quit : {Keys("Q"), Keys("q"), Esc, F10}) {
    startAgain();
    ASSERT_TRUE(run({quit})) << static_cast<int>(quit.bytes.back());
    EXPECT_EQ(row(1), std::string(80, ' '));
    EXPECT_EQ(row(23), std::string(80, ' '));
    EXPECT_EQ(editor.console.cell(40, 12).attribute, 0x0F);
    EXPECT_EQ(editor.console.attribute(), 0x0F);
    EXPECT_EQ(editor.console.windowTop(), 1);
    EXPECT_EQ(editor.console.windowBottom(), 25);
  }
}

TEST_F(FilerTest, OtherKeysOnlyDrawTheMenuAgain) {
  // F1 and an unknown letter are read and ignored; the F10 after them still quits.
  EXPECT_TRUE(run({"X", F1, "7", Enter, F10}));
  EXPECT_TRUE(keyboard.empty());
}

TEST_F(FilerTest, AltFAndShiftF3OpenItFromTheEditorAndTheEditorIsRedrawnAfter) {
  // Runs the whole editor through its key loop; this fixture's own editor is not used.
  for (const Keys& open : {AltF, ShiftF3}) {
    EditorSession session;
    session.setResidues(1, "ACGT");
    session.press({open, "Q"});
    EXPECT_EQ(session.row(3).substr(16, 5), "ACGT\x01");
    EXPECT_EQ(session.row(25).substr(0, 8), " INSERT ");
  }
}

}  // namespace
}  // namespace koru::test
