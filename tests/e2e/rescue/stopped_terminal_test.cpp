// A terminal that has stopped reading (a frozen window: its output buffer is full) does not keep
// koru from rescuing the workspace and ending when SIGTERM comes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/e2e/support/tmux_session.h"
#include "tests/support/temp_dir.h"

namespace koru::e2e {
namespace {

namespace fs = std::filesystem;

// koru on the slave side of a pseudo-terminal; the test is the terminal, which stops reading.
class StoppedTerminal : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(koruPath().empty()) << "KORU_BINARY names no program";
    directory = folder.directory();
    fs::create_directory(directory / "home");
    master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    slaveName = ptsname(master);
    winsize size{};
    size.ws_col = 80;
    size.ws_row = 25;
    ioctl(master, TIOCSWINSZ, &size);
  }
  void TearDown() override {
    if (koru > 0 && waitpid(koru, nullptr, WNOHANG) == 0) {
      kill(koru, SIGKILL);
      waitpid(koru, nullptr, 0);
    }
    if (master >= 0) ::close(master);
  }

  // `koru e` in its own session, the pseudo-terminal its controlling terminal.
  void startKoru() {
    const std::string program = koruPath();
    const std::string home = "HOME=" + (directory / "home").string();
    koru = fork();
    ASSERT_GE(koru, 0);
    if (koru == 0) {
      setsid();
      const int slave = ::open(slaveName.c_str(), O_RDWR);
      ioctl(slave, TIOCSCTTY, 0);
      for (int fd = 0; fd < 3; ++fd) dup2(slave, fd);
      if (chdir(directory.c_str()) != 0) std::_Exit(127);
      const char* arguments[] = {program.c_str(), "e", nullptr};
      const char* environment[] = {home.c_str(), "TERM=xterm-256color", "LANG=C.UTF-8", nullptr};
      execve(program.c_str(), const_cast<char* const*>(arguments),
             const_cast<char* const*>(environment));
      std::_Exit(127);
    }
  }

  // Types at the keyboard once koru has the terminal in raw mode, and reads what koru draws until
  // it shows `drawn`.
  void type(std::string_view keys, std::string_view drawn) {
    const int slave = ::open(slaveName.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    ASSERT_TRUE(pollUntil(
        [slave] {
          termios modes{};
          return tcgetattr(slave, &modes) == 0 && !(modes.c_lflag & ICANON);
        },
        10s));
    ::close(slave);
    ASSERT_EQ(write(master, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    std::string shown;
    ASSERT_TRUE(pollUntil(
        [&] {
          char bytes[4096];
          for (pollfd ready{master, POLLIN, 0}; poll(&ready, 1, 0) == 1;) {
            const ssize_t n = read(master, bytes, sizeof bytes);
            if (n <= 0) break;
            shown.append(bytes, static_cast<std::size_t>(n));
          }
          return shown.find(drawn) != std::string::npos;
        },
        10s));
  }

  // What the terminal has not read fills its buffer: the next byte koru writes has no room. Room
  // the kernel makes by moving bytes on is filled again, until none has come for a while.
  void stopReading() {
    const int filler = ::open(slaveName.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(filler, 0);
    for (pollfd room{filler, POLLOUT, 0};; room.revents = 0) {
      while (write(filler, ".", 1) > 0) {
      }
      if (poll(&room, 1, 200) == 0) break;
    }
    ::close(filler);
  }

  std::vector<std::string> rescueFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory))
      if (entry.path().filename().string().starts_with("koru-rescue-"))
        names.push_back(entry.path().filename());
    return names;
  }

  test::TempDir folder{"koru-e2e-stopped"};
  fs::path directory;
  int master = -1;
  std::string slaveName;
  pid_t koru = -1;
};

TEST_F(StoppedTerminal, SigtermStillRescuesTheWorkspaceAndEndsKoru) {
  startKoru();
  type("ACGT", "ACGT\u263A");  // the sequence and its end marker
  stopReading();
  winsize size{};  // a resize has koru draw the whole screen into the full buffer
  size.ws_col = 100;
  size.ws_row = 30;
  ioctl(master, TIOCSWINSZ, &size);
  ASSERT_EQ(kill(koru, SIGTERM), 0);
  EXPECT_TRUE(pollUntil([this] { return rescueFiles().size() == 1; }, 10s));
  int status = 0;
  ASSERT_TRUE(pollUntil([&] { return waitpid(koru, &status, WNOHANG) == koru; }, 10s));
  koru = -1;  // reaped
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
}

}  // namespace
}  // namespace koru::e2e
