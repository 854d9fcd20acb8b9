#include "editor/cursor.h"

#include <algorithm>

#include "editor/dialogue.h"
#include "editor/screen.h"

namespace koru {

namespace {

int groups(const Editor& editor) { return editor.state.linesPerScreen; }
int rowStep(const Editor& editor) { return editor.table.count + 1; }
int firstRowOf(const Editor& editor) { return editor.state.currentSequence + 2; }
int lastRowOf(const Editor& editor) {
  return firstRowOf(editor) + (groups(editor) - 1) * rowStep(editor);
}

// Redraws the window placed by `mode` and every sequence in it.
void redrawWindow(Editor& editor, ScrollMode mode) {
  editor.state.scrollMode = mode;
  drawWindowFrame(editor, editor.state.currentPage);
  drawAllSequences(editor);
}

// The status numbers are written by the cursor move that calls this.
void repaintMarkedBlockWhileMarking(Editor& editor) {
  if (!editor.block.blockMarking) return;
  computeStatusNumbers(editor);
  repaintMarkedBlock(editor);
}

}  // namespace

void cursorRight(Editor& editor) {
  EditorState& s = editor.state;
  if (s.cursorColumn < 60) {
    ++s.cursorColumn;
  } else if (s.currentPosition < s.windowEnd) {
    if (s.cursorRow + rowStep(editor) <= lastRowOf(editor)) {
      s.cursorRow += rowStep(editor);
      s.cursorColumn = 1;
    }
  } else if (s.currentPage >= s.pageCount) {
    inputInhibited(editor);
    return;
  } else {
    s.windowStart = s.currentPosition - 60;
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
    s.cursorColumn = 60;
  } else if (s.currentPosition > s.positionsPerScreen) {
    const int target = s.currentPosition - 1;
    s.windowEnd = target;
    s.windowStart = s.windowEnd - s.positionsPerScreen;
    redrawWindow(editor, ScrollMode::Preset);
    s.cursorColumn = 60;
    s.cursorRow = lastRowOf(editor);
    repaintMarkedBlockWhileMarking(editor);
  } else {
    const int target = s.currentPosition - 1;
    pageUp(editor);
    locatePosition(editor, target);
  }
  updateStatusNumbers(editor);
}

void cursorUp(Editor& editor) {
  EditorState& s = editor.state;
  if (s.currentPosition <= 60 && s.currentSequence == 1) return;
  if (s.cursorRow > 3) {
    --s.cursorRow;
    if ((s.cursorRow - 2) % rowStep(editor) == 0) --s.cursorRow;  // skip the ruler
  } else {
    redrawWindow(editor, ScrollMode::LineBack);
  }
  updateStatusNumbers(editor);
}

void cursorDown(Editor& editor) {
  EditorState& s = editor.state;
  if (s.currentSequence < editor.table.count || s.currentPosition < s.windowEnd - 59) {
    ++s.cursorRow;
    if ((s.cursorRow - 2) % rowStep(editor) == 0) ++s.cursorRow;  // skip the ruler
  } else if (s.currentPosition <= s.maxPosition - 60) {
    redrawWindow(editor, ScrollMode::LineForward);
  }
  updateStatusNumbers(editor);
}

void lineStart(Editor& editor) {
  editor.state.cursorColumn = 1;
  updateStatusNumbers(editor);
}

void lineEnd(Editor& editor) {
  editor.state.cursorColumn = 60;
  updateStatusNumbers(editor);
}

void tenRight(Editor& editor) {
  EditorState& s = editor.state;
  if (s.cursorColumn <= 50) {
    s.cursorColumn += 10;
  } else if (s.currentPosition < s.windowEnd - 9) {
    s.cursorRow += rowStep(editor);
    s.cursorColumn -= 50;
  } else if (s.currentPage < s.pageCount) {
    s.cursorColumn -= 50;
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
  if (s.cursorColumn > 10) {
    s.cursorColumn -= 10;
  } else if (s.cursorRow > firstRowOf(editor)) {
    s.cursorRow -= rowStep(editor);
    s.cursorColumn += 50;
  } else if (s.currentPage > 1) {
    s.cursorColumn += 50;
    s.cursorRow = lastRowOf(editor);
    pageUp(editor);
  } else {
    inputInhibited(editor);
    return;
  }
  updateStatusNumbers(editor);
}

void pageUp(Editor& editor) {
  EditorState& s = editor.state;
  if (s.currentPosition <= 60) return;
  if (s.currentPosition <= s.positionsPerScreen) {
    s.cursorRow = firstRowOf(editor);
    if (s.windowStart != 0) {
      redrawAll(editor, RedrawMode::Reset);
      return;
    }
  } else {
    --s.currentPage;
    s.windowStart = (s.currentPage - 1) * s.positionsPerScreen;
    redrawWindow(editor, ScrollMode::Page);
  }
  updateStatusNumbers(editor);
}

void pageDown(Editor& editor) {
  EditorState& s = editor.state;
  if (s.currentPage >= s.pageCount) return;
  ++s.currentPage;
  s.windowStart = (s.currentPage - 1) * s.positionsPerScreen;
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
  if (s.currentPage < s.pageCount) {
    s.currentPage = s.pageCount;
    redrawWindow(editor, ScrollMode::Page);
  } else {
    s.cursorColumn = 60;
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
  editor.state.cursorColumn = 60;
  editor.state.cursorRow = lastRowOf(editor);
  updateStatusNumbers(editor);
}

void sequenceEnd(Editor& editor) {
  goToPosition(editor, std::min(editor.current().length, editor.limits.length));
}

void locatePosition(Editor& editor, int position) {
  EditorState& s = editor.state;
  const int p = s.positionsPerScreen;
  s.currentPage = position <= p ? 1 : (position + p - 1) / p;
  s.windowEnd = s.currentPage * p;
  s.windowStart = s.windowEnd - p;
  const int local = position - s.windowStart;
  s.cursorColumn = local % 60 == 0 ? 60 : local % 60;
  const int line = (local - 1) / 60;
  s.cursorRow = rowStep(editor) * line + s.currentSequence + 2;
}

void goToPosition(Editor& editor, int position) {
  EditorState& s = editor.state;
  if (position > s.maxPosition || position < 1) return;
  const int oldPage = s.currentPage;
  const int oldStart = s.windowStart;
  locatePosition(editor, position);
  if (s.currentPage != oldPage || s.windowStart != oldStart) redrawWindow(editor, ScrollMode::Page);
  updateStatusNumbers(editor);
}

}  // namespace koru
