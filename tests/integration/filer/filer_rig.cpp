/*
 * Runs the FILER on scripted keys inside a temporary directory and keeps pictures of the screen
 * for the tests to read. SetUp makes that directory the current one and hands the editor's console
 * to the clock and the keyboard, which copy the screen at a delay or a wait for a key. A second
 * run in the same test needs startAgain first, or keys and pictures left from the one before would
 * mix with its own.
 */
#include "tests/integration/filer/filer_rig.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "filer/filer.h"

namespace koru::test {

Screen screenOf(const Console& console) {
  Screen screen;
  for (int r = 1; r <= ScreenRows; ++r) screen.push_back(console.rowText(r));
  return screen;
}

void WatchingClock::delay(int milliseconds) {
  if (console) screensAtDelays.push_back(screenOf(*console));
  delays.push_back(milliseconds);
  ScriptClock::delay(milliseconds);
}

bool WatchingKeyboard::waitForKey(int milliseconds) {
  if (console) screensAtWaits.push_back(screenOf(*console));
  return ScriptKeyboard::waitForKey(milliseconds);
}

void FilerTest::SetUp() {
  // Links are resolved, so that the name equals the one the system reports for the current
  // directory.
  directory = std::filesystem::canonical(temp_.directory());
  inDirectory_.emplace(directory);
  editor.recordedDirectory = directory.string();
  editor.startDirectory = directory.string();
  clock.console = &editor.console;
  keyboard.console = &editor.console;
}

bool FilerTest::run(std::initializer_list<Keys> keys) {
  for (const Keys& k : keys) keyboard.pushText(k.bytes);
  try {
    runFiler(editor);
    return true;
  } catch (const ScriptExhausted&) {
    // Not a failure in itself: the FILER still wanted a key, and its screen stays as it stood for
    // the test to read.
    return false;
  }
}

void FilerTest::startAgain() {
  keyboard.clear();
  keyboard.screensAtWaits.clear();
  clock.screensAtDelays.clear();
  clock.delays.clear();
}

std::string FilerTest::text(int r, int column, int length) const {
  return row(r).substr(static_cast<std::size_t>(column - 1), static_cast<std::size_t>(length));
}

uint8_t FilerTest::foreground(int column, int r) const {
  return editor.console.cell(column, r).attribute & 0x0F;
}

void FilerTest::writeFile(const std::filesystem::path& name, const std::string& content) {
  std::ofstream out(directory / name, std::ios::binary);
  out << content;
  ASSERT_TRUE(out.good());
}

std::string FilerTest::readFile(const std::filesystem::path& name) const {
  std::ifstream in(directory / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> listedNames(const Screen& screen) {
  std::vector<std::string> names;
  for (int r = 10; r <= 19; ++r)  // rows 1 to 10 of the window
    for (int slot = 0; slot < 5; ++slot) {
      // Slots are 14 columns apart from screen column 5, with 13 for the name: slot 1 starts at
      // index 18, column 19.
      std::string name = screen[r - 1].substr(static_cast<std::size_t>(4 + 14 * slot), 13);
      // In a blank slot nothing is found and npos + 1 wraps to 0, so the whole name is erased and
      // then left out.
      name.erase(name.find_last_not_of(' ') + 1);
      if (!name.empty()) names.push_back(name);
    }
  return names;
}

std::vector<std::string> sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace koru::test
