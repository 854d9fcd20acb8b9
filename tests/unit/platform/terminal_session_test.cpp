#include "platform/terminal_session.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/terminal_model.h"

namespace koru {
namespace {

// The session on the slave side of a pseudo-terminal; the test is the terminal at the master.
class TerminalSessionTest : public testing::Test {
 protected:
  void SetUp() override {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    slave = ::open(ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave, 0);
    resize(80, 25);
    ASSERT_EQ(tcgetattr(slave, &original), 0);
  }
  void TearDown() override {
    session.reset();
    ::close(slave);
    ::close(master);
  }

  void start(KeyDialect dialect = KeyDialect::Xterm) {
    session = std::make_unique<TerminalSession>(dialect, slave, slave);
    ASSERT_TRUE(session->open());
    session->show(console);
  }
  void resize(int columns, int rows) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    ioctl(master, TIOCSWINSZ, &size);
  }
  // The terminal's keyboard: returns once the bytes have reached the session's side.
  void type(std::string_view bytes) {
    ASSERT_EQ(write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    pollfd ready{slave, POLLIN, 0};
    ASSERT_EQ(poll(&ready, 1, 2000), 1);
  }
  // What the session has sent; waits up to `ms` for the first byte.
  std::string received(int ms = 2000) {
    std::string text;
    pollfd ready{master, POLLIN, 0};
    while (poll(&ready, 1, text.empty() ? ms : 50) == 1) {
      char buffer[4096];
      const ssize_t n = read(master, buffer, sizeof buffer);
      if (n <= 0) break;
      text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
  }

  // The screen that the frame sent as the session waits next shows on a terminal of this size, a
  // frame that must draw everything.
  test::TerminalModel repaint(int columns, int rows) {
    EXPECT_FALSE(session->waitForKey(10));
    const std::string frame = received();
    EXPECT_TRUE(frame.starts_with(TerminalRenderer::ClearScreen));
    test::TerminalModel screen(columns, rows);
    screen.feed(frame);
    EXPECT_TRUE(screen.faults.empty()) << screen.faults.front();
    return screen;
  }

  int master = -1, slave = -1;
  termios original{};
  Console console;
  std::unique_ptr<TerminalSession> session;
};

TEST_F(TerminalSessionTest, PutsTheTerminalInRawModeAndGivesItBack) {
  start();
  termios raw{};
  ASSERT_EQ(tcgetattr(slave, &raw), 0);
  EXPECT_EQ(raw.c_lflag & (ECHO | ICANON | ISIG | IEXTEN), 0u);
  EXPECT_EQ(raw.c_iflag & (IXON | ICRNL | INLCR | ISTRIP), 0u);
  EXPECT_EQ(raw.c_oflag, original.c_oflag);

  type("x");
  EXPECT_EQ(session->readKey(), 'x');  // (the screen is sent as the session waits again)
  EXPECT_FALSE(session->keyPressed());
  EXPECT_NE(received().find("\x1b[?1049h"), std::string::npos);
  session->close();
  EXPECT_NE(received().find("\x1b[?1049l"), std::string::npos);
  termios back{};
  ASSERT_EQ(tcgetattr(slave, &back), 0);
  EXPECT_EQ(back.c_lflag, original.c_lflag);
  EXPECT_EQ(back.c_iflag, original.c_iflag);
  EXPECT_EQ(back.c_cflag, original.c_cflag);
}

// The key modes are set with the screen and given back with it.
TEST_F(TerminalSessionTest, SetsTheKeyModesAndGivesThemBack) {
  start();
  EXPECT_FALSE(session->waitForKey(10));
  const std::string sent = received();
  for (std::string_view mode : {"\x1b[?1036s\x1b[?1036h", "\x1b[?1h", "\x1b=", "\x1b[?2004h"})
    EXPECT_NE(sent.find(mode), std::string::npos) << mode.substr(1);
  session->close();
  const std::string back = received();
  for (std::string_view mode : {"\x1b[?1036r", "\x1b[?1l", "\x1b>", "\x1b[?2004l"})
    EXPECT_NE(back.find(mode), std::string::npos) << mode.substr(1);
}

// The Linux console and rxvt keep their numeric keypad: its cursor keys stay cursor keys there.
TEST_F(TerminalSessionTest, LeavesTheKeypadOfTheLinuxConsoleAndRxvtAlone) {
  for (KeyDialect dialect : {KeyDialect::LinuxConsole, KeyDialect::Rxvt}) {
    start(dialect);
    EXPECT_FALSE(session->waitForKey(10));
    const std::string sent = received();
    EXPECT_NE(sent.find("\x1b[?2004h"), std::string::npos);
    EXPECT_EQ(sent.find("\x1b="), std::string::npos);
    session->close();
    received();
  }
}

// A paste is one key, its text in code page 437; the keys around it stay keys.
TEST_F(TerminalSessionTest, HandsAPasteOnAsOneKey) {
  start();
  type("a\x1b[200~AC\r\nG\xc3\xa9\x1b[B\x1b[201~\x1b[B");
  EXPECT_EQ(session->readKey(), 'a');
  EXPECT_EQ(session->readKey(), 0);
  EXPECT_EQ(session->readKey(), PasteScanCode);
  EXPECT_EQ(session->pastedText(), "AC\r\nG\x82\x1b[B");
  EXPECT_EQ(session->readKey(), 0);
  EXPECT_EQ(session->readKey(), 80);                      // Down
  EXPECT_EQ(session->pastedText(), "AC\r\nG\x82\x1b[B");  // until the next paste key
}

TEST_F(TerminalSessionTest, HandlesKeysThatAreWaitingBeforeItSendsTheScreen) {
  start();
  console.goTo(1, 1);
  console.write("ACGT");
  type("AB\x1b[15~");
  EXPECT_EQ(session->readKey(), 'A');
  EXPECT_EQ(session->readKey(), 'B');
  EXPECT_TRUE(session->keyPressed());
  EXPECT_EQ(session->readKey(), 0);
  EXPECT_EQ(session->readKey(), 63);  // F5
  EXPECT_EQ(received(100), "");       // nothing sent while keys were waiting
  EXPECT_FALSE(session->waitForKey(10));
  EXPECT_NE(received().find("ACGT"), std::string::npos);
  type("C");
  EXPECT_TRUE(session->waitForKey(-1));  // a negative time waits until a key comes
  EXPECT_EQ(session->readKey(), 'C');
}

// Inside tmux or screen, a character that is the Meta form of an Alt key (ó for Alt-S) is typed,
// and the first one brings a notice of the setting that gives the Alt keys.
TEST_F(TerminalSessionTest, SaysOnceWhenAltKeysComeAsLettersInsideAMultiplexer) {
  for (bool multiplexer : {true, false}) {
    SCOPED_TRACE(multiplexer);
    start();
    session->setMultiplexer(multiplexer);
    type("\xc3\xb3");
    EXPECT_EQ(session->readKey(), 0xA2);  // ó
    EXPECT_EQ(session->takeNotice(), multiplexer
                                         ? "Was that Alt-S? Under tmux or screen, xterm needs "
                                           "XTerm*metaSendsEscape: true"
                                         : "");
    type(
        "\xc3\xb1"
        "a");
    EXPECT_EQ(session->readKey(), 0xA4);  // ñ
    EXPECT_EQ(session->readKey(), 'a');
    EXPECT_EQ(session->takeNotice(), "");
    session.reset();
  }
}

TEST(TerminalIsMultiplexer, ByTermOrItsVariable) {
  EXPECT_TRUE(terminalIsMultiplexer("screen", false));
  EXPECT_TRUE(terminalIsMultiplexer("screen.xterm-256color", false));
  EXPECT_TRUE(terminalIsMultiplexer("tmux-256color", false));
  EXPECT_TRUE(terminalIsMultiplexer("xterm-256color", true));  // TMUX or STY set
  EXPECT_FALSE(terminalIsMultiplexer("xterm-256color", false));
  EXPECT_FALSE(terminalIsMultiplexer("linux", false));
}

TEST_F(TerminalSessionTest, TellsALoneEscFromASequence) {
  start();
  type("\x1b");
  EXPECT_EQ(session->readKey(), 27);
  type(
      "\x1b"
      "c");
  EXPECT_EQ(session->readKey(), 0);
  EXPECT_EQ(session->readKey(), 46);  // Alt-C
  EXPECT_FALSE(session->keyPressed());
}

TEST_F(TerminalSessionTest, ShowsANoticeWhileTheTerminalIsTooSmall) {
  start();
  console.goTo(1, 1);
  console.write("Sequence");
  session->delay(0);
  EXPECT_NE(received().find("Sequence"), std::string::npos);

  resize(60, 20);
  std::raise(SIGWINCH);
  session->delay(0);
  const std::string notice = received();
  EXPECT_NE(notice.find(TerminalSession::TooSmallNotice), std::string::npos);
  EXPECT_EQ(notice.find("Sequence"), std::string::npos);

  resize(100, 30);
  std::raise(SIGWINCH);
  session->delay(0);
  const std::string repaint = received();
  EXPECT_NE(repaint.find("Sequence"), std::string::npos);
  EXPECT_EQ(repaint.find(TerminalSession::TooSmallNotice), std::string::npos);
}

// Keys typed while the terminal is too small are not carried out blind: they wait for the size.
TEST_F(TerminalSessionTest, KeysWaitWhileTheTerminalIsTooSmall) {
  start();
  resize(60, 20);
  std::raise(SIGWINCH);
  type("x");
  EXPECT_FALSE(session->keyPressed());
  EXPECT_FALSE(session->waitForKey(100));
  resize(80, 25);
  std::raise(SIGWINCH);
  EXPECT_TRUE(session->waitForKey(2000));
  EXPECT_EQ(session->readKey(), 'x');
}

// The session tells the terminal's size from the start, and a new size to the resize handler
// while it waits, before the next frame: the handler here makes the console the terminal's size
// and writes in its last row, and that frame shows it. Keys typed before and after the resize all
// come, in order. A terminal too small, then as large as before, is only repainted.
TEST_F(TerminalSessionTest, TellsTheResizeHandlerTheNewSizeAndKeepsTheKeys) {
  resize(132, 43);
  start();
  EXPECT_EQ(session->terminalColumns(), 132);
  EXPECT_EQ(session->terminalRows(), 43);
  std::vector<std::pair<int, int>> told;
  session->setResizeHandler([&](int columns, int rows) {
    told.emplace_back(columns, rows);
    console.resize(columns, rows);
    console.goTo(columns - 3, rows);
    console.write("WIDE");
  });
  auto resizeAndWait = [&](int columns, int rows) {
    resize(columns, rows);
    std::raise(SIGWINCH);
    EXPECT_FALSE(session->waitForKey(10));  // the frame is sent
    return received();
  };
  EXPECT_NE(resizeAndWait(132, 43).find("\x1b[?1049h"), std::string::npos);
  EXPECT_TRUE(told.empty());  // the size open() found

  type("ab");
  resize(200, 50);
  std::raise(SIGWINCH);
  type("cd");
  std::string keys;
  for (int i = 0; i < 4; ++i) keys += static_cast<char>(session->readKey());
  EXPECT_EQ(keys, "abcd");
  EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{200, 50}}));
  EXPECT_EQ(session->terminalColumns(), 200);
  EXPECT_EQ(session->terminalRows(), 50);
  EXPECT_EQ(repaint(200, 50).rowText(50), std::string(196, ' ') + "WIDE");

  EXPECT_NE(resizeAndWait(60, 20).find(TerminalSession::TooSmallNotice), std::string::npos);
  EXPECT_NE(resizeAndWait(200, 50).find("WIDE"), std::string::npos);
  EXPECT_EQ(told.size(), 1u);
  resizeAndWait(70, 30);
  resizeAndWait(120, 40);
  EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{200, 50}, {120, 40}}));
  EXPECT_EQ(console.columns(), 120);
}

// Without a resize handler the grid keeps its size, at the top left of a larger terminal, the rest
// of it blank.
TEST_F(TerminalSessionTest, ShowsTheGridAtTheTopLeftOfALargerTerminal) {
  start();
  console.goTo(77, 25);
  console.write("ACGT");
  EXPECT_FALSE(session->waitForKey(10));
  received();
  resize(200, 50);
  std::raise(SIGWINCH);
  const test::TerminalModel screen = repaint(200, 50);
  for (int row = 1; row <= 50; ++row) {
    EXPECT_EQ(screen.rowText(row), row == 25 ? std::string(76, ' ') + "ACGT" + std::string(120, ' ')
                                             : std::string(200, ' '))
        << row;
  }
  EXPECT_EQ(console.columns(), 80);
}

// A pseudo-terminal for a death test: its slave side, and the master in `master`.
int openPseudoTerminal(int& master) {
  master = posix_openpt(O_RDWR | O_NOCTTY);
  grantpt(master);
  unlockpt(master);
  return ::open(ptsname(master), O_RDWR | O_NOCTTY);
}

// The terminal closed under the program (its window shut): no endless loop on end of input, the
// program ends as a hang-up does.
TEST(TerminalSessionDeathTest, EndsAsAHangUpWhenTheTerminalIsGone) {
  EXPECT_EXIT(
      {
        alarm(10);  // a loop would end by this alarm, not by the hang-up
        int master = -1;
        const int slave = openPseudoTerminal(master);
        TerminalSession session(KeyDialect::Xterm, slave, slave);
        session.open();
        ::close(master);
        session.readKey();
        std::_Exit(0);
      },
      testing::KilledBySignal(SIGHUP), "");
}

// SIGTERM (and SIGHUP) only ask the program to end: the key wait runs the end handler while the
// terminal still shows the program's screen, gives the terminal back, writes what the handler said,
// and then the program ends by the first signal. A second request, even at once, changes nothing.
TEST(TerminalSessionDeathTest, RunsTheEndHandlerBeforeGivingTheTerminalBack) {
  for (const std::vector<int>& requests :
       {std::vector<int>{SIGTERM}, std::vector<int>{SIGTERM, SIGHUP},
        std::vector<int>{SIGTERM, SIGTERM}}) {
    EXPECT_EXIT(
        {
          alarm(10);
          int master = -1;
          const int slave = openPseudoTerminal(master);
          TerminalSession session(KeyDialect::Xterm, slave, slave);
          session.open();
          session.setEndHandler([slave] {
            termios modes{};
            tcgetattr(slave, &modes);
            return std::string((modes.c_lflag & ICANON) ? "given back\n" : "kept while raw\n");
          });
          for (int request : requests) std::raise(request);
          session.readKey();
          std::_Exit(0);
        },
        testing::KilledBySignal(SIGTERM), "kept while raw");
  }
}

// A terminal that has stopped reading (its output buffer full) neither keeps the end handler from
// running nor the program from ending: the bytes that give it back wait a moment, not for ever.
TEST(TerminalSessionDeathTest, EndsWhenTheTerminalHasStoppedReading) {
  EXPECT_EXIT(
      {
        alarm(10);
        int master = -1;
        const int slave = openPseudoTerminal(master);
        Console console;
        TerminalSession session(KeyDialect::Xterm, slave, slave);
        session.open();
        session.show(console);
        session.keyPressed();  // the screen is shown
        const int filler = ::open(ptsname(master), O_WRONLY | O_NOCTTY | O_NONBLOCK);
        while (write(filler, "..........", 10) > 0) {
        }
        session.setEndHandler([] { return std::string("kept\n"); });
        std::raise(SIGTERM);
        session.readKey();
        std::_Exit(0);
      },
      testing::KilledBySignal(SIGTERM), "kept");
}

TEST(TerminalColours, AreShownByAllButDumbAndMonochromeTerminals) {
  EXPECT_TRUE(terminalShowsColour("xterm-256color"));
  EXPECT_TRUE(terminalShowsColour("linux"));
  EXPECT_TRUE(terminalShowsColour("screen"));
  EXPECT_FALSE(terminalShowsColour("xterm-mono"));
  EXPECT_FALSE(terminalShowsColour("linux-m"));
  EXPECT_FALSE(terminalShowsColour("dumb"));
  EXPECT_FALSE(terminalShowsColour(""));
}

}  // namespace
}  // namespace koru
