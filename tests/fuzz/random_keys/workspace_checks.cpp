/*
 * Judges the editor between two keys and describes the first fault as text, empty when there is
 * none. One check reads the table, then each record, then the cursor, window and page, each step
 * relying on what the earlier ones established. The other draws the same state afresh on the
 * editor's own console and compares the result with a copy of the screen taken before. Both work
 * on the live editor, so whatever they change for the comparison must be put back before they
 * return.
 */
#include "tests/fuzz/random_keys/workspace_checks.h"

#include <algorithm>

#include "editor/dialogue.h"
#include "editor/screen.h"
#include "platform/cp437.h"

namespace koru::fuzz {

namespace {

std::string shown(const std::string& bytes) {
  std::string text;
  for (char c : bytes) text += cp437Glyph(static_cast<uint8_t>(c));
  return text;
}

// The first residue stands at place 1 and length is the place of the end marker, so an empty
// sequence has length 1, and 18,000 residues give length 18,001 and 18,002 places. The size is
// checked before the marker is read, as that read would otherwise leave the array.
std::string recordFault(const SequenceRecord& r, int lengthLimit) {
  if (r.length < 1 || r.length > lengthLimit + 1) return "length " + std::to_string(r.length);
  if (r.residues.size() != static_cast<std::size_t>(r.length) + 1)
    return "places after the end marker: " + std::to_string(r.residues.size());
  if (r.residues[static_cast<std::size_t>(r.length)] != EndMarker)
    return "no end marker at the length";
  if (r.name.size() > MaxNameLength) return "a name of " + std::to_string(r.name.size());
  if (r.type != 'N' && r.type != 'P' && r.type != 'T' && r.type != 'A')
    return "type " + std::to_string(r.type);
  if (r.numberingOff > 1 || r.reversed > 1) return "a flag beyond 0 and 1";
  return {};
}

// The layout a fresh computation gives for the same state, in the fields the cursor rules read.
std::string layoutFault(const Editor& editor) {
  // computeLayout writes into the editor it is given, so the const is cast away for the call. That
  // is valid only while the editor itself was not created const.
  Editor& fresh = const_cast<Editor&>(editor);
  const ScreenLayout kept = editor.state.layout;
  const int firstShown = editor.state.firstShown;
  computeLayout(fresh);
  const ScreenLayout& now = editor.state.layout;
  std::string fault;
  if (now.residuesPerLine != kept.residuesPerLine || now.linesPerScreen != kept.linesPerScreen ||
      now.firstShown != kept.firstShown || now.shownCount != kept.shownCount ||
      now.residueColumn != kept.residueColumn)
    fault = "a layout of " + std::to_string(kept.linesPerScreen) + " lines of " +
            std::to_string(kept.residuesPerLine) + " from sequence " +
            std::to_string(kept.firstShown) + " where it is " + std::to_string(now.linesPerScreen) +
            " of " + std::to_string(now.residuesPerLine) + " from " +
            std::to_string(now.firstShown);
  // The fault text is complete by now, because `now` refers to the live layout. Without this step
  // the check would itself repair a stale layout, and the caller, which holds a reference to it,
  // would go on with the new one.
  fresh.state.layout = kept;
  fresh.state.firstShown = firstShown;
  return fault;
}

std::string stateFault(const Editor& editor) {
  const EditorState& s = editor.state;
  const ScreenLayout& layout = s.layout;
  const int n = editor.table.count;
  const int width = layout.residuesPerLine;
  if (s.currentSequence < 1 || s.currentSequence > n)
    return "current sequence " + std::to_string(s.currentSequence);
  if (!layout.shows(s.currentSequence))
    return "sequence " + std::to_string(s.currentSequence) + " out of view";
  // Passing this also proves that width is at least 1, which the remainder by width below needs.
  if (s.cursorColumn < 1 || s.cursorColumn > width)
    return "column " + std::to_string(s.cursorColumn);
  if (s.cursorRow < 3 || s.cursorRow > layout.bottomRow() || layout.isRulerRow(s.cursorRow))
    return "cursor row " + std::to_string(s.cursorRow);
  if (s.windowStart < 0 || s.windowStart % width != 0 ||
      s.windowEnd != s.windowStart + layout.positionsPerScreen)
    return "window " + std::to_string(s.windowStart) + " .. " + std::to_string(s.windowEnd);
  // With 25 rows groupRows is 22, and groups of 3 rows give 22 / 3 = 7 lines. A group taller than
  // the screen still counts as one line.
  const int expectedLines = std::max(layout.groupRows / layout.groupHeight(), 1);
  if (layout.linesPerScreen != expectedLines || layout.groupRows != editor.console.rows() - 3)
    return "lines per screen " + std::to_string(layout.linesPerScreen);
  if (std::string fault = layoutFault(editor); !fault.empty()) return fault;
  // With 60 residues per line, a window starting at 0, one line above the cursor and column 5, the
  // position is 5 + 0 + 60 = 65.
  const int position = s.cursorColumn + s.windowStart + layout.linesAbove(s.cursorRow) * width;
  if (position != s.currentPosition)
    return "position " + std::to_string(s.currentPosition) + ", the cursor is on " +
           std::to_string(position);
  if (position < 1 || position > layout.maxPosition) return "position " + std::to_string(position);
  // Rounds up, as pages count from 1: with 420 positions per screen, position 420 is on page 1 and
  // 421 on page 2. The page follows the cursor, since the window may start at any line.
  const int page = (position + layout.positionsPerScreen - 1) / layout.positionsPerScreen;
  if (s.currentPage != page) return "page " + std::to_string(s.currentPage);
  if (editor.block.blockLength < 0 ||
      editor.block.blockLength > std::max(ResidueCapacity, editor.limits.length + 1))
    return "block length " + std::to_string(editor.block.blockLength);
  return {};
}

// In COPY TO mode row 2 may hold what the end of a marking writes there: its own wording of the
// COPY TO line, or the separator when R armed an empty block.
bool copyToRow(const std::string& row) {
  return row.starts_with("COPY TO? ") || row.find_first_not_of('\xC4') == std::string::npos;
}

}  // namespace

std::string brokenInvariant(const Editor& editor) {
  const SequenceTable& table = editor.table;
  if (table.count < 1 || table.count > editor.limits.sequences)
    return "count " + std::to_string(table.count);
  for (int slot = 1; slot < static_cast<int>(table.slots.size()); ++slot) {
    // Slots 1 to count must be filled and all later ones empty. An empty slot within the count
    // returns here, before table[slot] would use it.
    if ((slot <= table.count) != static_cast<bool>(table.slots[static_cast<std::size_t>(slot)]))
      return "slot " + std::to_string(slot) + (slot <= table.count ? " empty" : " filled");
    if (slot > table.count) continue;
    if (std::string fault = recordFault(table[slot], editor.limits.length); !fault.empty())
      return "sequence " + std::to_string(slot) + ": " + fault;
  }
  return stateFault(editor);
}

std::string screenDifference(Editor& editor) {
  const Console before = editor.console;
  const EditorState state = editor.state;
  // redrawAll without its page placement, which would move a window scrolled by lines.
  Console& console = editor.console;
  console.setFullWindow();
  statusColours(editor);
  console.clearWindow();
  editor.state.scrollMode = ScrollMode::Preset;
  drawWindowFrame(editor, editor.state.currentPage);
  drawAllSequences(editor);
  showStatus(editor);
  drawLabels(editor);
  placeCursor(editor);
  // Asks the saved state, as the drawing steps above work on editor.state.
  if (state.messageUntilKey) showMessageUntilKey(editor, state.messageText);  // until the next key

  std::string difference;
  for (int row = 1; row <= console.rows() && difference.empty(); ++row)
    if (before.rowText(row) != console.rowText(row) &&
        !(row == 2 && editor.block.copyToMode && copyToRow(before.rowText(row)))) {
      difference = "row " + std::to_string(row) + "; shown, then redrawn:\n";
      for (const Console* screen : {&before, static_cast<const Console*>(&console)})
        for (int r = 1; r <= screen->rows(); ++r)
          difference +=
              (r < 10 ? " " : "") + std::to_string(r) + "|" + shown(screen->rowText(r)) + "\n";
    }
  // The cursor is compared only when all rows agree, so a row fault is reported first.
  if (difference.empty() && (before.screenCursorColumn() != console.screenCursorColumn() ||
                             before.screenCursorRow() != console.screenCursorRow()))
    difference = "the cursor";
  // Only the console and the state are put back; a drawing step added above must change nothing
  // else in the editor.
  editor.console = before;
  editor.state = state;
  return difference;
}

}  // namespace koru::fuzz
