#include "realign/aligner_wait.h"

#include <chrono>

#include "common/grouped_number.h"
#include "editor/keys.h"
#include "editor/screen.h"

namespace koru {

namespace {

// Short enough that Esc and the seconds are answered at once; the child's end wakes the wait.
constexpr int KeyLookMs = 100;

void showNotice(Editor& editor, const std::string& name, long seconds, int dropped) {
  Console& console = editor.console;
  promptColours(editor);
  console.goTo(1, editor.state.layout.summaryRow());
  console.clearToLineEnd();
  std::string text = name + " is realigning ... " + groupedNumber(static_cast<int>(seconds)) +
                     " s    Esc stops it; ";
  if (dropped == 0)
    text += "other keys are dropped";
  else
    text += groupedNumber(dropped) + (dropped == 1 ? " key" : " keys") + " dropped";
  console.write(text);
}

}  // namespace

bool waitForAligner(Editor& editor, ChildProcess& child, const std::string& name) {
  const auto start = std::chrono::steady_clock::now();
  long shownSeconds = -1;
  int dropped = 0;
  bool changed = true;
  for (;;) {
    const long seconds = static_cast<long>(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start)
            .count());
    if (changed || seconds != shownSeconds) {
      showNotice(editor, name, seconds, dropped);
      shownSeconds = seconds;
      changed = false;
    }
    // Asking for a key also sends the notice to the terminal.
    while (editor.keyboard.keyPressed()) {
      const uint8_t key = editor.keyboard.readKey();
      if (key == Char::Escape) {
        child.stop();
        showStatus(editor);
        return false;
      }
      if (key == Char::TwoByteKey) editor.keyboard.readKey();
      ++dropped;
      changed = true;
    }
    if (child.waitForEnd(KeyLookMs)) break;
  }
  showStatus(editor);
  return true;
}

}  // namespace koru
