#pragma once
// Helpers of the print-out tests: the window run up to the key it waits for, a clock that keeps
// the screens shown during its pauses, and the files of expected print-outs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/startup.h"
#include "platform/script_keyboard.h"
#include "print/print_commands.h"
#include "print/print_settings.h"
#include "tests/integration/print/scratch_directory.h"
#include "tests/support/session.h"

namespace koru::test {

// Runs the PRINT-OUT WINDOW on the queued keys until it waits for one more; the screen is then
// as the user would see it.
inline void runWindowUntilItWaits(EditorSession& session, std::initializer_list<Keys> keys) {
  session.queue(keys);
  EXPECT_THROW(openPrintWindow(session.editor), ScriptExhausted);
}

// A sequence with its name and type in `slot`.
inline void addSequence(EditorSession& session, int slot, const std::string& name,
                        const std::string& residues, uint8_t type = 'N') {
  session.setResidues(slot, residues);
  session.sequence(slot).name = name;
  session.sequence(slot).type = type;
}

// Two sequences of 130 and 45 residues, the workspace of two_groups.txt.
inline void twoSequences(EditorSession& session) {
  std::string longer;
  for (int i = 0; i < 13; ++i) longer += "ACGTACGTAC";
  addSequence(session, 1, "LONG", longer);
  addSequence(session, 2, "SHORT", "TTTTTAAAAATTTTTAAAAATTTTTAAAAATTTTTAAAAATTTTT");
}

// Columns 2 to 79 of a screen row, the inside of the PRINT-OUT WINDOW, without trailing blanks.
inline std::string insideRow(const EditorSession& session, int row) {
  std::string text = session.row(row).substr(1, 78);
  return text.erase(text.find_last_not_of(' ') + 1);
}

// `text` filled with blanks up to the column before `column`.
inline std::string padded(std::string text, std::size_t column) {
  text.resize(column - 1, ' ');
  return text;
}

inline std::string expectedPrintOut(const std::string& name) {
  return fileBytes(std::string(PRINT_EXPECTED_DIR) + "/" + name);
}

// A clock that keeps the screen as it stands at the start of every pause, so that a notice shown
// for a second can be read.
class ScreenKeepingClock : public Clock {
 public:
  void delay(int) override {
    std::string screen;
    for (int r = 1; r <= ScreenRows; ++r) screen += console->rowText(r) + '\n';
    screens.push_back(screen);
  }
  const Console* console = nullptr;
  std::vector<std::string> screens;
};

struct NoticeSession {
  NoticeSession() {
    clock.console = &editor.console;
    editor.arguments = {"e"};
    startEditor(editor, "/nonexistent/koru");
  }
  ScriptKeyboard keyboard;
  ScreenKeepingClock clock;
  FixedSystemResources system;
  Editor editor{keyboard, clock, system};

  void queue(std::initializer_list<Keys> keys) {
    for (const Keys& k : keys) keyboard.pushText(k.bytes);
  }
};

// PATH for the duration of a test: where the spooler is looked for.
class SearchPathForTest {
 public:
  explicit SearchPathForTest(const std::string& path) {
    const char* old = std::getenv("PATH");
    if (old) old_ = old;
    setenv("PATH", path.c_str(), 1);
  }
  ~SearchPathForTest() { setenv("PATH", old_.c_str(), 1); }

 private:
  std::string old_;
};

}  // namespace koru::test
