/*
 * Keeps the newest requested size until a wait that allows it is active or the size is taken
 * explicitly, then resizes the console, redraws and runs the innermost wait's restore.
 */
#include "editor/screen_size.h"

#include <algorithm>
#include <utility>

#include "editor/screen.h"

namespace koru {

void requestScreenSize(Editor& editor, int columns, int rows) {
  editor.requestedScreenSize = std::pair(columns, rows);
  if (!editor.resizableWaits.empty()) takeRequestedScreenSize(editor);
}

void takeRequestedScreenSize(Editor& editor) {
  if (!editor.requestedScreenSize) return;
  const auto [columns, rows] = *std::exchange(editor.requestedScreenSize, std::nullopt);
  Console& console = editor.console;
  // A request for 70 x 40 becomes 80 x 40.
  const int newColumns = std::max(columns, ScreenColumns);
  const int newRows = std::max(rows, ScreenRows);
  if (newColumns == console.columns() && newRows == console.rows()) return;
  console.resize(newColumns, newRows);
  if (editor.table.count == 0) return;  // not started: the start draws the screen
  redrawAll(editor, RedrawMode::Relayout);
  // Runs after the redraw, which would otherwise wipe what it puts back.
  if (!editor.resizableWaits.empty()) editor.resizableWaits.back()();
}

ResizableWait::ResizableWait(Editor& editor, std::function<void()> restore) : editor_(editor) {
  editor.resizableWaits.push_back(std::move(restore));
}

ResizableWait::~ResizableWait() {
  // Removes the last entry, whichever wait ends, so waits must nest.
  editor_.resizableWaits.pop_back();
}

}  // namespace koru
