// Alt-M, Shift-F8: the current sequence moves to another slot.
#include <string>

#include "editor/dialogue.h"
#include "editor/screen.h"
#include "ops/ops_commands.h"

namespace koru {

// Ends in one of two ways: a cancelled or pointless move only restores the status line, a real one
// rotates the slots and redraws.
void moveSequence(Editor& editor) {
  EditorState& s = editor.state;
  if (editor.count() < 2) {
    showMessage(editor, "You need at least two sequences to use move.");
    return;
  }
  const int destination =
      askSequenceNumber(editor,
                        "Where would you like to move sequence #" +
                            std::to_string(s.currentSequence) + " to ?    <RET> to cancel",
                        "The number is out of range.");
  const int origin = s.currentSequence;
  if (destination == 0 || destination == origin) {
    showStatus(editor);
    return;
  }
  auto& slots = editor.table.slots;
  auto moving = std::move(slots[origin]);
  const int step = destination > origin ? 1 : -1;
  // Each record between the two places shifts one slot towards the origin. Moving 2 to 4 puts 3
  // into 2 and 4 into 3, then the saved record into 4.
  for (int slot = origin; slot != destination; slot += step)
    slots[slot] = std::move(slots[slot + step]);
  slots[destination] = std::move(moving);
  // Must be read from the old layout, before computeLayout replaces it.
  const int line = s.layout.linesAbove(s.cursorRow) + 1;
  s.currentSequence = destination;
  computeLayout(editor);  // with the destination in view
  s.cursorRow = s.layout.sequenceRow(destination, line);
  redrawAll(editor, RedrawMode::Keep);
}

}  // namespace koru
