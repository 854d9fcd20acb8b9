/*
 * Moves the visible group of sequences and the cursor together. The paging keys try to shift the
 * window by a screenful and, when it cannot move, send the cursor to its edge; the jumps go
 * through cursorToSequence, which moves the window only for a slot not shown.
 */
#include "editor/sequence_window.h"

#include <algorithm>

#include "editor/screen.h"

namespace koru {

bool showSequencesFrom(Editor& editor, int first) {
  EditorState& s = editor.state;
  const ScreenLayout& layout = s.layout;
  // With 30 sequences and 10 shown, 25 becomes 21, so the last screenful stays full.
  first = std::clamp(first, 1, std::max(editor.table.count - layout.shownCount + 1, 1));
  if (first == layout.firstShown) return false;
  // The shift is taken before computeLayout, while the layout still holds the old first sequence.
  s.currentSequence += first - layout.firstShown;
  s.firstShown = first;
  computeLayout(editor);
  drawAllSequences(editor);
  drawLabels(editor);
  updateStatusNumbers(editor);
  return true;
}

void cursorToSequence(Editor& editor, int slot) {
  EditorState& s = editor.state;
  // The line must be read before the window moves, since it comes from the layout of the moment. A
  // slot above the window becomes its first sequence, one below its last: with 10 shown, slot 15
  // gives 6 to 15.
  const int line = s.layout.linesAbove(s.cursorRow) + 1;
  if (!s.layout.shows(slot))
    showSequencesFrom(editor, slot < s.layout.firstShown ? slot : slot - s.layout.shownCount + 1);
  s.cursorRow = s.layout.sequenceRow(slot, line);
  updateStatusNumbers(editor);
}

void previousSequences(Editor& editor) {
  const ScreenLayout& layout = editor.state.layout;
  if (!showSequencesFrom(editor, layout.firstShown - layout.shownCount))
    cursorToSequence(editor, layout.firstShown);
}

void nextSequences(Editor& editor) {
  const ScreenLayout& layout = editor.state.layout;
  if (!showSequencesFrom(editor, layout.firstShown + layout.shownCount))
    cursorToSequence(editor, layout.lastShown());
}

void firstSequence(Editor& editor) {
  cursorToSequence(editor, 1);
}

void lastSequence(Editor& editor) {
  cursorToSequence(editor, editor.table.count);
}

}  // namespace koru
