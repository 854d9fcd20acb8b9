// The keys that need the modes KORU sets, in xterm with its default settings and in st, the keypad
// of rxvt-unicode, and the modes given back at the end: after koru, the same terminal sends what
// it sent before.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/e2e/support/tmux_session.h"
#include "tests/e2e/support/x_terminal.h"

namespace koru::e2e {
namespace {

const std::string Summary =
    "F1=space F2=Delspace F3=Help F4=Trans F6=Match F7=Blck F8=Find F10=QUIT";

class Emulator : public testing::Test {
 protected:
  void need(const std::string& emulator) {
    ASSERT_FALSE(koruPath().empty()) << "KORU_BINARY names no program";
    ASSERT_TRUE(XTerminal::available(emulator))
        << emulator
        << ", Xvfb, xdotool or script is missing: scripts/install-deps.sh installs them";
  }
  static std::string koru() { return XTerminal::logged(TmuxSession::command({koruPath(), "e"})); }
};

void quit(XTerminal& x) {
  x.sendKeys({"F10"});
  ASSERT_TRUE(x.waitForRow(1, "If you really want to quit you must type a Y")) << x.screenText();
  x.sendKeys({"y"});
}

// xterm sends Alt with a letter as the letter with the 8th bit, in UTF-8 (Alt-q as "ñ"), unless
// the program asks for ESC and the letter.
TEST_F(Emulator, XtermWithItsDefaultSettingsSendsTheAltKeys) {
  need("xterm");
  // Bracketed paste, metaSendsEscape, the cursor keys, the keypad.
  const std::vector<int> modes = {2004, 1036, 1, 66};
  XTerminal x("xterm",
              XTerminal::modeReport("modes-before", modes) + "; " + XTerminal::keyProbe("before") +
                  "; " + koru() + "; " + XTerminal::modeReport("modes-after", modes) + "; " +
                  XTerminal::keyProbe("after-alt") + "; " + XTerminal::keyProbe("after-up"));
  const std::optional<std::string> before = x.probed("modes-before");
  ASSERT_TRUE(before);
  EXPECT_EQ(*before, "\x1b[?2004;2$y\x1b[?1036;2$y\x1b[?1;2$y\x1b[?66;2$y");  // all reset
  ASSERT_TRUE(x.probeReady("before"));
  x.sendKeys({"alt+q"});
  EXPECT_EQ(x.probed("before"), "\xc3\xb1");

  ASSERT_TRUE(x.waitForRow(25, Summary)) << x.screenText() << x.logs();
  x.typeText("ac");
  x.sendKeys({"alt+minus"});  // the segment marker
  ASSERT_TRUE(x.waitForRow(3, "►ac▐☺")) << x.screenText();
  x.sendKeys({"alt+equal"});
  ASSERT_TRUE(x.waitForRow(1, "GO-TO   Please enter a new position  >")) << x.screenText();
  x.sendKeys({"1", "Return"});
  ASSERT_TRUE(x.waitForRow(1, "Position     1")) << x.screenText();
  x.sendKeys({"alt+h"});
  ASSERT_TRUE(x.waitForRow(1, "HELP  Window")) << x.screenText();
  x.sendKeys({"space"});
  ASSERT_TRUE(x.waitForRow(25, Summary)) << x.screenText();
  x.sendKeys({"alt+q"});
  ASSERT_TRUE(x.waitForRow(1, "If you really want to quit you must type a Y")) << x.screenText();
  x.sendKeys({"y"});

  // Given back: every mode as it was, Alt-q as before, the cursor keys out of application mode.
  EXPECT_EQ(x.probed("modes-after"), before) << x.screenText();
  ASSERT_TRUE(x.probeReady("after-alt")) << x.screenText();
  x.sendKeys({"alt+q"});
  EXPECT_EQ(x.probed("after-alt"), "\xc3\xb1");
  ASSERT_TRUE(x.probeReady("after-up"));
  x.sendKeys({"Up"});
  EXPECT_EQ(x.probed("after-up"), "\x1b[A");
}

// The screen of the tmux inside the emulator, by its socket (the model of the emulator's screen
// knows too little of what tmux sends).
std::vector<std::string> paneRows(const std::string& socket) {
  std::vector<std::string> rows;
  FILE* pane = popen(
      ("tmux -S " + TmuxSession::quote(socket) + " capture-pane -p 2>/dev/null").c_str(), "r");
  if (!pane) return rows;
  char line[1024];
  while (std::fgets(line, sizeof line, pane)) rows.emplace_back(line, std::strcspn(line, "\n"));
  pclose(pane);
  return rows;
}

// Under tmux, xterm with its default settings sends Alt as the 8th bit (Alt-S as "ó"), as the mode
// KORU asks for does not pass through tmux: the letter is typed, and KORU says once what setting
// gives the Alt keys.
TEST_F(Emulator, XtermUnderTmuxSaysHowToGetTheAltKeys) {
  need("xterm");
  const std::string tmux = "tmux -f /dev/null -S \"$XTERMINAL_DIR/tmux\" ";
  XTerminal x("xterm", tmux + "start-server \\; set -g status off \\; new-session " +
                           TmuxSession::quote(TmuxSession::command({koruPath(), "e"})));
  const std::string socket = x.folder() + "/tmux";
  struct EndsTheServer {
    const std::string& socket;
    ~EndsTheServer() {
      std::system(("tmux -S " + TmuxSession::quote(socket) + " kill-server 2>/dev/null").c_str());
    }
  } endsTheServer{socket};
  auto paneHolds = [&](int row, std::string_view text) {
    return pollUntil([&] { return rowHolds(row, text)(paneRows(socket)); }, 30s);
  };
  auto pane = [&] {
    std::string text;
    for (const std::string& row : paneRows(socket)) text += row + "\n";
    return text;
  };
  ASSERT_TRUE(paneHolds(25, Summary)) << pane() << x.logs();
  x.typeText("ac");
  x.sendKeys({"alt+s"});
  ASSERT_TRUE(paneHolds(
      25, "Was that Alt-S? Under tmux or screen, xterm needs XTerm*metaSendsEscape: true"))
      << pane();
  EXPECT_TRUE(paneHolds(3, "►acó☺")) << pane();
  // The notice stands until the next key, which it does not swallow.
  x.sendKeys({"alt+q"});  // said once
  EXPECT_TRUE(paneHolds(3, "►acóñ☺")) << pane();
  ASSERT_TRUE(paneHolds(25, Summary)) << pane();
  x.sendKeys({"F10"});
  ASSERT_TRUE(paneHolds(1, "If you really want to quit you must type a Y")) << pane();
  x.sendKeys({"y"});
}

// st sends the usual sequences for Delete, Insert and Ctrl-End only in the application keypad
// mode.
TEST_F(Emulator, StSendsDeleteInsertAndCtrlEnd) {
  need("st");
  XTerminal x("st", koru() + "; " + XTerminal::keyProbe("after"));
  ASSERT_TRUE(x.waitForRow(25, Summary)) << x.screenText() << x.logs();
  x.typeText("acgt");
  x.sendKeys({"Left", "Left", "Delete"});
  ASSERT_TRUE(x.waitForRow(3, "►act☺")) << x.screenText();
  x.sendKeys({"Insert"});
  ASSERT_TRUE(x.waitForRow(25, "TYPEOVER" + Summary)) << x.screenText();
  x.sendKeys({"ctrl+End"});  // window bottom: column 60 of the last line
  ASSERT_TRUE(x.waitForRow(1, "Position   660    Col 60")) << x.screenText();
  // st sends Ctrl-Home as Home in every mode: Alt-7 is window top there.
  x.sendKeys({"alt+7"});
  ASSERT_TRUE(x.waitForRow(1, "Position     1    Col  1")) << x.screenText();
  quit(x);

  // Given back: outside the application keypad st sends Delete as ESC [P.
  ASSERT_TRUE(x.probeReady("after")) << x.screenText();
  x.sendKeys({"Delete"});
  EXPECT_EQ(x.probed("after"), "\x1b[P");
}

// st sends the keypad's arrows in the application keypad mode as the sequences of its digits
// (ESC O x for Up): they move the cursor and type no digits.
TEST_F(Emulator, StKeypadArrowsMoveTheCursor) {
  need("st");
  XTerminal x("st", koru());
  ASSERT_TRUE(x.waitForRow(25, Summary)) << x.screenText() << x.logs();
  x.typeText("acgt");
  x.sendKeys({"KP_Left", "KP_Left", "KP_Delete"});
  ASSERT_TRUE(x.waitForRow(3, "►act☺")) << x.screenText();
  x.sendKeys({"KP_Right", "KP_Down"});
  ASSERT_TRUE(x.waitForRow(1, "Position    64")) << x.screenText();
  x.sendKeys({"KP_Up"});
  ASSERT_TRUE(x.waitForRow(1, "Position     4")) << x.screenText();
  x.sendKeys({"a"});
  ASSERT_TRUE(x.waitForRow(3, "►acta☺")) << x.screenText();
  quit(x);
}

// rxvt-unicode sends the keypad's cursor keys as its digits in the application keypad mode, which
// KORU leaves off there: with Num Lock off they move the cursor.
TEST_F(Emulator, RxvtKeepsTheCursorKeysOfTheKeypad) {
  need("urxvt");
  XTerminal x("urxvt", koru() + "; " + XTerminal::keyProbe("after"));
  ASSERT_TRUE(x.waitForRow(25, Summary)) << x.screenText() << x.logs();
  x.typeText("acgt");
  x.sendKeys({"KP_Left", "KP_Left", "Delete"});
  ASSERT_TRUE(x.waitForRow(3, "►act☺")) << x.screenText();
  x.sendKeys({"KP_End"});
  ASSERT_TRUE(x.waitForRow(1, "Position    60    Col 60")) << x.screenText();
  x.sendKeys({"alt+q"});
  ASSERT_TRUE(x.waitForRow(1, "If you really want to quit you must type a Y")) << x.screenText();
  x.sendKeys({"y"});

  ASSERT_TRUE(x.probeReady("after")) << x.screenText();
  x.sendKeys({"KP_Up"});
  EXPECT_EQ(x.probed("after"), "\x1b[A");
}

}  // namespace
}  // namespace koru::e2e
