// Line scrolls in xterm on a virtual X server: what xterm shows after the rows it was told to
// move and the rows drawn anew must be, pixel for pixel, what it shows once koru has repainted
// everything (as it does when told the window changed size).

#include <gtest/gtest.h>
#include <signal.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/line_scroll/line_scroll_support.h"
#include "tests/e2e/line_scroll/xwd_picture.h"
#include "tests/e2e/support/tmux_session.h"
#include "tests/e2e/support/x_terminal.h"
#include "tests/support/temp_dir.h"

namespace koru::e2e {
namespace {

class LineScrollInXterm : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(koruPath().empty()) << "KORU_BINARY names no program";
    ASSERT_TRUE(XTerminal::available("xterm"))
        << "xterm, Xvfb, xdotool or script is missing: scripts/install-deps.sh installs them";
    ASSERT_EQ(std::system("command -v xwd >/dev/null"), 0)
        << "xwd is missing: scripts/install-deps.sh installs it";
    directory.write("one.fasta", ">one\n" + lineScrollResidues() + "\n");
  }

  // koru on the residues, in xterm (which names itself "xterm" in TERM unless `term` says
  // otherwise), the cursor on the window's last line.
  void start(const std::string& term = "") {
    XTerminalOptions options;
    options.directory = directory.directory();
    // The shell's number is koru's: exec keeps it.
    const std::string script = "echo $$ > \"$XTERMINAL_DIR/koru.pid\"; " +
                               (term.empty() ? "" : "TERM=" + term + " ") + "exec " +
                               TmuxSession::command({koruPath(), "e", "one.fasta"});
    x = std::make_unique<XTerminal>("xterm", XTerminal::logged(script), options);
    ASSERT_TRUE(waitForPosition(1)) << x->screenText();
    x->sendKeys({"ctrl+End"});
    ASSERT_TRUE(waitForPosition(660)) << x->screenText();
  }

  // Whether koru has sent a scroll region for the rows of the line groups.
  bool rowsMoved() const {
    return test::fileBytes(x->folder() + "/screen.log").find("\x1b[3;24r") != std::string::npos;
  }

  void TearDown() override {
    if (x && std::filesystem::exists(x->folder() + "/koru.pid")) kill(koru(), SIGTERM);
  }

  pid_t koru() const { return std::stoi(test::fileBytes(x->folder() + "/koru.pid")); }

  bool waitForPosition(int position) {
    return x->waitUntil(
        [&](const std::vector<std::string>& rows) { return showsPosition(rows, position); });
  }

  // A picture of the X screen, as xwd takes it; nothing when xwd gave no whole picture.
  std::optional<XwdPicture> picture() const {
    std::string bytes;
    FILE* pipe = popen(("xwd -root -silent -display " + x->display()).c_str(), "r");
    if (!pipe) return std::nullopt;
    char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
      bytes.append(buffer, n);
    pclose(pipe);
    return readXwd(bytes);
  }

  // The picture once xterm has drawn everything it was sent: the same twice, a moment apart.
  std::optional<XwdPicture> settledPicture() const {
    std::optional<XwdPicture> before, now;
    pollUntil(
        [&] {
          before = std::move(now);
          now = picture();
          return now && before && now->rowsDifferentFrom(*before).empty();
        },
        10s, 150ms);
    return now;
  }

  // What xterm shows now must be what it shows after koru's full repaint.
  void expectSameAsFullRepaint() {
    const std::optional<XwdPicture> scrolled = settledPicture();
    ASSERT_TRUE(scrolled) << "xwd gave no picture";
    const std::string log = x->folder() + "/screen.log";
    const auto logged = std::filesystem::file_size(log);
    ASSERT_EQ(kill(koru(), SIGWINCH), 0);
    // The repaint clears the screen and draws every cell: far more than a scroll's few hundred.
    ASSERT_TRUE(x->waitUntil([&](const std::vector<std::string>& rows) {
      return std::filesystem::file_size(log) > logged + 2000 && rows.size() >= 25 &&
             rows[24].find(KeySummary) != std::string::npos;
    })) << x->screenText();
    const std::optional<XwdPicture> repainted = settledPicture();
    ASSERT_TRUE(repainted) << "xwd gave no picture";
    const std::vector<std::uint32_t> rows = repainted->rowsDifferentFrom(*scrolled);
    std::string listed;
    for (std::size_t i = 0; i < rows.size() && i < 40; ++i)
      listed += (i ? ", " : "") + std::to_string(rows[i]);
    EXPECT_TRUE(rows.empty()) << "xterm shows another screen after the repaint, in " << rows.size()
                              << " pixel rows (" << listed << (rows.size() > 40 ? ", ..." : "")
                              << "):\n"
                              << x->screenText();
  }

  test::TempDir directory;
  std::unique_ptr<XTerminal> x;
};

TEST_F(LineScrollInXterm, ForwardAndBack) {
  ASSERT_NO_FATAL_FAILURE(start());
  x->sendKeys({"Down", "Down", "Down"});
  ASSERT_TRUE(waitForPosition(840)) << x->screenText();
  EXPECT_TRUE(rowsMoved());
  expectSameAsFullRepaint();
  x->sendKeys({"ctrl+Home", "Up", "Up"});
  ASSERT_TRUE(waitForPosition(61)) << x->screenText();
  expectSameAsFullRepaint();
}

TEST_F(LineScrollInXterm, AfterAWindowOpenedAndClosed) {
  ASSERT_NO_FATAL_FAILURE(start());
  x->sendKeys({"alt+p"});
  ASSERT_TRUE(x->waitForText("PRINT-OUT WINDOW")) << x->screenText();
  x->sendKeys({"Escape"});
  ASSERT_TRUE(x->waitForRow(25, KeySummary)) << x->screenText();
  x->sendKeys({"Down", "Down"});
  ASSERT_TRUE(waitForPosition(780)) << x->screenText();
  expectSameAsFullRepaint();
}

TEST_F(LineScrollInXterm, WithAResizeBetweenTheKeys) {
  ASSERT_NO_FATAL_FAILURE(start());
  x->sendKeys({"Down", "Down"});
  x->resize(80, 30);
  x->sendKeys({"Down", "Down"});
  ASSERT_TRUE(waitForPosition(900)) << x->screenText();
  x->resize(80, 25);
  x->sendKeys({"Down"});
  ASSERT_TRUE(waitForPosition(960)) << x->screenText();
  expectSameAsFullRepaint();
}

// A terminal not known to have scroll regions (here one named dumb) gets its rows drawn, as before.
TEST_F(LineScrollInXterm, OnADumbTerminalWithoutMovingRows) {
  ASSERT_NO_FATAL_FAILURE(start("dumb"));
  x->sendKeys({"Down", "Down", "Down"});
  ASSERT_TRUE(waitForPosition(840)) << x->screenText();
  EXPECT_FALSE(rowsMoved());
  expectSameAsFullRepaint();
}

}  // namespace
}  // namespace koru::e2e
