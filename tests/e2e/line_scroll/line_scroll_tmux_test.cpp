// Line scrolls in tmux: the rows the terminal is told to move and the rows drawn anew must give
// the screen that a full repaint gives, colours included.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/line_scroll/line_scroll_support.h"
#include "tests/e2e/support/tmux_session.h"

namespace koru::e2e {
namespace {

constexpr std::string_view TooSmall = "KORU needs a terminal of 80 x 25 or more";

class LineScrollInTmux : public testing::Test {
 protected:
  void SetUp() override {
    if (!tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    ASSERT_FALSE(koruPath().empty()) << "KORU_BINARY names no program";
    tmux = std::make_unique<TmuxSession>(TmuxSession::command({koruPath(), "e"}));
    ASSERT_TRUE(tmux->waitForRow(25, KeySummary)) << tmux->screenText();
    tmux->typeText(lineScrollResidues());
    ASSERT_TRUE(waitForPosition(1501));
    tmux->sendKeys({"C-PgUp", "C-End"});  // page 1, its last line
    ASSERT_TRUE(waitForPosition(660));
  }

  bool waitForPosition(int position) {
    return tmux->waitUntil(
        [&](const std::vector<std::string>& rows) { return showsPosition(rows, position); });
  }

  // The screen, then koru's full repaint of it (after the terminal was too small for a moment):
  // they must look the same.
  void expectSameAsFullRepaint() {
    const std::vector<std::string> shown = screenLooks(tmux->screen(true));
    tmux->resize(79, 25);
    ASSERT_TRUE(tmux->waitForRow(1, TooSmall)) << tmux->screenText();
    tmux->resize(80, 25);
    std::vector<std::string> repainted;
    ASSERT_TRUE(tmux->waitUntil(
        [&](const std::vector<std::string>&) {
          repainted = screenLooks(tmux->screen(true));
          return repainted == shown;
        },
        5s))
        << "scrolled:\n"
        << tmux->screenText();
  }

  std::unique_ptr<TmuxSession> tmux;
};

TEST_F(LineScrollInTmux, ForwardAndBack) {
  tmux->sendKeys({"Down", "Down", "Down"});
  ASSERT_TRUE(waitForPosition(840)) << tmux->screenText();
  expectSameAsFullRepaint();
  tmux->sendKeys({"C-Home", "Up", "Up"});
  ASSERT_TRUE(waitForPosition(61)) << tmux->screenText();
  expectSameAsFullRepaint();
}

TEST_F(LineScrollInTmux, AfterAWindowOpenedAndClosed) {
  tmux->sendKeys({"M-p"});
  ASSERT_TRUE(tmux->waitForText("PRINT-OUT WINDOW")) << tmux->screenText();
  tmux->sendKeys({"Escape"});
  ASSERT_TRUE(tmux->waitForRow(25, KeySummary)) << tmux->screenText();
  tmux->sendKeys({"Down", "Down"});
  ASSERT_TRUE(waitForPosition(780)) << tmux->screenText();
  expectSameAsFullRepaint();
}

TEST_F(LineScrollInTmux, WithAResizeBetweenTheKeys) {
  for (int i = 0; i < 6; ++i) {
    tmux->sendKeys({"Down"});
    if (i == 2) tmux->resize(80, 30);
  }
  ASSERT_TRUE(waitForPosition(1020)) << tmux->screenText();
  tmux->resize(80, 25);
  ASSERT_TRUE(waitForPosition(1020)) << tmux->screenText();
  tmux->sendKeys({"Down"});
  ASSERT_TRUE(waitForPosition(1080)) << tmux->screenText();
  expectSameAsFullRepaint();
}

}  // namespace
}  // namespace koru::e2e
