#pragma once
// The FILER run on the virtual console in a fresh temporary directory, which is made current for
// the test and left again afterwards.
//
// The rig keeps what the screen showed whenever the FILER waited for a key without reading it
// and whenever it held a message, since the next command draws over both.

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "editor/editor.h"
#include "platform/script_keyboard.h"
#include "platform/system_resources.h"
#include "tests/support/keys.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_directory.h"

namespace koru::test {

using Screen = std::vector<std::string>;  // rows 1 to 25, screen[0] is row 1
Screen screenOf(const Console& console);

class WatchingClock : public ScriptClock {
 public:
  void delay(int milliseconds) override;
  const Console* console = nullptr;
  std::vector<Screen> screensAtDelays;
  std::vector<int> delays;
};

class WatchingKeyboard : public ScriptKeyboard {
 public:
  using ScriptKeyboard::ScriptKeyboard;
  bool waitForKey(int milliseconds) override;
  const Console* console = nullptr;
  std::vector<Screen> screensAtWaits;
};

class FilerTest : public testing::Test {
 protected:
  void SetUp() override;

  // Runs the FILER on the keys: true when it quit, false when it stopped for want of a key.
  bool run(std::initializer_list<Keys> keys);
  // Forgets the keys left over and what the screen showed, for another run in the same test.
  void startAgain();

  std::string row(int r) const { return editor.console.rowText(r); }
  // `length` characters of screen row `r` from screen column `column`.
  std::string text(int r, int column, int length) const;
  uint8_t foreground(int column, int r) const;

  std::filesystem::path directory;  // the temporary directory, current while the test runs
  void writeFile(const std::filesystem::path& name, const std::string& content = "x");
  std::string readFile(const std::filesystem::path& name) const;

  WatchingClock clock;
  WatchingKeyboard keyboard{&clock};
  FixedSystemResources system;
  Editor editor{keyboard, clock, system};

 private:
  TempDir temp_{"filer"};
  std::optional<WorkingDirectory> inDirectory_;  // left before the directory goes
};

// The names in the five columns of the Directory window's ten listing rows.
std::vector<std::string> listedNames(const Screen& screen);
std::vector<std::string> sorted(std::vector<std::string> names);

}  // namespace koru::test
