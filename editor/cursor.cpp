/*
 * Moves the cursor cell over lines, pages and sequences, scrolling or turning the window when the
 * cell would leave it. A movement picks its case from currentPosition, changes cursorColumn,
 * cursorRow or the window bounds, redraws if the window changed, and ends by bringing the status
 * numbers up to date. currentPosition is read here but not assigned, so a step that needs the old
 * position has to save it before calling another movement. locatePosition turns a position into
 * page, window and cell without drawing, and goToPosition adds the redraw.
 */
#include "editor/cursor.h"

#include <algorithm>

#include "editor/dialogue.h"
#include "editor/screen.h"
#include "editor/sequence_window.h"

namespace koru {

namespace {

const ScreenLayout& layout(const Editor& editor) {
  return editor.state.layout;
}
int lineWidth(const Editor& editor) {
  return layout(editor).residuesPerLine;
}
int rowStep(const Editor& editor) {
  return layout(editor).groupHeight();
}
int firstRowOf(const Editor& editor) {
  return layout(editor).firstRow(editor.state.currentSequence);
}
int lastRowOf(const Editor& editor) {
  return layout(editor).lastRow(editor.state.currentSequence);
}

// Redraws the window placed by `mode` and every sequence in it.
void redrawWindow(Editor& editor, ScrollMode mode) {
  // The mode has to be in the state before the frame is drawn, because drawWindowFrame is handed
  // only the page.
  editor.state.scrollMode = mode;
  drawWindowFrame(editor, editor.state.currentPage);
  drawAllSequences(editor);
}

// The status numbers are written by the cursor move that calls this.
void repaintMarkedBlockWhileMarking(Editor& editor) {
  if (!editor.block.blockMarking) return;
  // The caller has just changed window and cell and has not yet called updateStatusNumbers, so the
  // numbers are computed here before the block is repainted.
  computeStatusNumbers(editor);
  repaintMarkedBlock(editor);
}

}  // namespace

// Tries the next cell, then the next line of the same sequence, then a window one line further on.
// Only the last column reaches the second and third cases.
void cursorRight(Editor& editor) {
  EditorState& s = editor.state;
  if (s.cursorColumn < lineWidth(editor)) {
    ++s.cursorColumn;
  } else if (s.currentPosition < s.windowEnd) {
    if (s.cursorRow + rowStep(editor) <= lastRowOf(editor)) {
      s.cursorRow += rowStep(editor);
      s.cursorColumn = 1;
    }
  } else if (s.currentPage >= layout(editor).pageCount &&
             !(growLengthBound(editor) && s.currentPage < layout(editor).pageCount)) {
    // growLengthBound is asked only on the last page, and pageCount is read again after it, so the
    // order of the operands in the condition matters.
    inputInhibited(editor);  // (with option w, unless the sequence has just grown into it)
    return;
  } else {
    s.windowStart = s.currentPosition - lineWidth(editor);
    redrawWindow(editor, ScrollMode::LineForward);
    s.cursorColumn = 1;
    s.cursorRow = firstRowOf(editor);
    repaintMarkedBlockWhileMarking(editor);
  }
  updateStatusNumbers(editor);
}

void cursorLeft(Editor& editor) {
  EditorState& s = editor.state;
  if (s.currentPosition == 1) {
    inputInhibited(editor);
    return;
  }
  if (s.cursorColumn > 1) {
    --s.cursorColumn;
  } else if (s.cursorRow > firstRowOf(editor)) {
    s.cursorRow -= rowStep(editor);
    s.cursorColumn = lineWidth(editor);
  } else if (s.currentPosition > layout(editor).positionsPerScreen) {
    // The position is taken before the redraw. The new window ends exactly there: with 300
    // positions per screen and the cursor on 421, windowEnd becomes 420 and windowStart 120, and
    // the cursor goes to the last cell.
    const int target = s.currentPosition - 1;
    s.windowEnd = target;
    s.windowStart = s.windowEnd - layout(editor).positionsPerScreen;
    redrawWindow(editor, ScrollMode::Preset);
    s.cursorColumn = lineWidth(editor);
    s.cursorRow = lastRowOf(editor);
    repaintMarkedBlockWhileMarking(editor);
  } else {
    // Less than a screen lies before this window, so the first page is shown instead. The target
    // is saved first because pageUp updates the status numbers or redraws everything.
    const int target = s.currentPosition - 1;
    pageUp(editor);
    locatePosition(editor, target);
  }
  updateStatusNumbers(editor);
}

void cursorUp(Editor& editor) {
  EditorState& s = editor.state;
  if (s.currentPosition <= lineWidth(editor) && s.currentSequence == 1) return;
  if (s.cursorRow > FirstGroupRow) {
    --s.cursorRow;
    // The ruler row holds no residues, so the cursor passes over it with a second step.
    if (layout(editor).isRulerRow(s.cursorRow)) --s.cursorRow;
  } else if (!showSequencesFrom(editor, layout(editor).firstShown - 1)) {
    // Reached when the sequences shown cannot start one earlier; the cursor row stays and the text
    // moves under it.
    redrawWindow(editor, ScrollMode::LineBack);
  }
  updateStatusNumbers(editor);
}

void cursorDown(Editor& editor) {
  EditorState& s = editor.state;
  if (s.currentSequence < layout(editor).lastShown() ||
      s.currentPosition <= s.windowEnd - lineWidth(editor)) {
    ++s.cursorRow;
    if (layout(editor).isRulerRow(s.cursorRow)) ++s.cursorRow;
  } else if (!showSequencesFrom(editor, layout(editor).firstShown + 1) &&
             s.currentPosition <= layout(editor).maxPosition - lineWidth(editor)) {
    // A line is scrolled in only if the position one line on still exists: with lines of 60 and a
    // maxPosition of 600, position 540 scrolls and 541 does not.
    redrawWindow(editor, ScrollMode::LineForward);
  }
  updateStatusNumbers(editor);
}

void lineStart(Editor& editor) {
  editor.state.cursorColumn = 1;
  updateStatusNumbers(editor);
}

void lineEnd(Editor& editor) {
  editor.state.cursorColumn = lineWidth(editor);
  updateStatusNumbers(editor);
}

void tenRight(Editor& editor) {
  EditorState& s = editor.state;
  const int wrap = lineWidth(editor) - 10;  // columns back from ten beyond a line's end
  if (s.cursorColumn <= wrap) {
    s.cursorColumn += 10;
  } else if (s.currentPosition < s.windowEnd - 9) {
    s.cursorRow += rowStep(editor);
    // With lines of 60, wrap is 50: ten on from column 55 is column 5 of the next line, 55 - 50.
    s.cursorColumn -= wrap;
  } else if (s.currentPage < layout(editor).pageCount) {
    // The cell is set before pageDown, which computes the status numbers from it.
    s.cursorColumn -= wrap;
    s.cursorRow = firstRowOf(editor);
    pageDown(editor);
  } else {
    inputInhibited(editor);
    return;
  }
  updateStatusNumbers(editor);
}

void tenLeft(Editor& editor) {
  EditorState& s = editor.state;
  const int wrap = lineWidth(editor) - 10;  // columns on from ten before a line's start
  if (s.cursorColumn > 10) {
    s.cursorColumn -= 10;
  } else if (s.cursorRow > firstRowOf(editor)) {
    s.cursorRow -= rowStep(editor);
    // The reverse of tenRight: with lines of 60, ten back from column 5 is column 55 of the line
    // above.
    s.cursorColumn += wrap;
  } else if (s.currentPage > 1) {
    s.cursorColumn += wrap;
    s.cursorRow = lastRowOf(editor);
    pageUp(editor);
  } else {
    inputInhibited(editor);
    return;
  }
  updateStatusNumbers(editor);
}

// Does nothing on the sequence's first line. Elsewhere within the first screen it goes to the top
// line in the same column, and redraws only if the window had been scrolled off position 0.
void pageUp(Editor& editor) {
  EditorState& s = editor.state;
  const int p = layout(editor).positionsPerScreen;
  if (s.currentPosition <= lineWidth(editor)) return;
  if (s.currentPosition <= p) {
    s.cursorRow = firstRowOf(editor);
    if (s.windowStart != 0) {
      redrawAll(editor, RedrawMode::Reset);
      return;
    }
  } else {
    --s.currentPage;
    s.windowStart = (s.currentPage - 1) * p;
    redrawWindow(editor, ScrollMode::Page);
  }
  updateStatusNumbers(editor);
}

void pageDown(Editor& editor) {
  EditorState& s = editor.state;
  if (s.currentPage >= layout(editor).pageCount) return;
  ++s.currentPage;
  s.windowStart = (s.currentPage - 1) * layout(editor).positionsPerScreen;
  redrawWindow(editor, ScrollMode::Page);
  updateStatusNumbers(editor);
}

void firstPage(Editor& editor) {
  EditorState& s = editor.state;
  if (s.currentPage > 1) {
    s.currentPage = 1;
    redrawWindow(editor, ScrollMode::Page);
    updateStatusNumbers(editor);
  } else {
    goToPosition(editor, 1);
  }
}

void lastPage(Editor& editor) {
  EditorState& s = editor.state;
  if (s.currentPage < layout(editor).pageCount) {
    s.currentPage = layout(editor).pageCount;
    redrawWindow(editor, ScrollMode::Page);
  } else {
    // Already on the last page, so the key goes to the page's last cell instead.
    s.cursorColumn = lineWidth(editor);
    s.cursorRow = lastRowOf(editor);
  }
  updateStatusNumbers(editor);
}

void windowTop(Editor& editor) {
  editor.state.cursorColumn = 1;
  editor.state.cursorRow = firstRowOf(editor);
  updateStatusNumbers(editor);
}

void windowBottom(Editor& editor) {
  editor.state.cursorColumn = lineWidth(editor);
  editor.state.cursorRow = lastRowOf(editor);
  updateStatusNumbers(editor);
}

void sequenceEnd(Editor& editor) {
  // A sequence's length is the position of its end marker, so the cursor lands where the next
  // residue would be typed, unless the length limit comes first.
  goToPosition(editor, std::min(editor.current().length, editor.limits.length));
}

void locatePosition(Editor& editor, int position) {
  EditorState& s = editor.state;
  const int p = layout(editor).positionsPerScreen;
  const int width = lineWidth(editor);
  // The division rounds up, so a page's last position stays on that page. With 300 per screen and
  // lines of 60, position 360 gives page 2, windowStart 300 and local 60.
  s.currentPage = position <= p ? 1 : (position + p - 1) / p;
  s.windowEnd = s.currentPage * p;
  s.windowStart = s.windowEnd - p;
  const int local = position - s.windowStart;
  s.cursorColumn = local % width == 0 ? width : local % width;
  s.cursorRow = layout(editor).sequenceRow(s.currentSequence, (local - 1) / width + 1);
}

void goToPosition(Editor& editor, int position) {
  EditorState& s = editor.state;
  if (position > layout(editor).maxPosition || position < 1) return;
  const int oldPage = s.currentPage;
  const int oldStart = s.windowStart;
  locatePosition(editor, position);
  // The start is compared as well as the page, since cursorLeft and cursorRight set windowStart
  // without setting currentPage themselves.
  if (s.currentPage != oldPage || s.windowStart != oldStart) redrawWindow(editor, ScrollMode::Page);
  updateStatusNumbers(editor);
}

}  // namespace koru
