/*
 * Changes the residues of the current sequence: typing, deleting, gaps, sliding and case or order
 * changes. Residues count from 1, and a record's length is the position of its end marker, so the
 * last residue stands at length - 1 and an empty sequence has length 1. An edit checks position
 * and length limit, shifts cells with moveResidues, fills what the shift left behind, sets the
 * length and redraws. Insert, protect and typeover mode decide whether typing shifts the tail or
 * overwrites it.
 */
#include "editor/editing.h"

#include <algorithm>
#include <cstring>

#include "editor/cursor.h"
#include "editor/dialogue.h"
#include "editor/screen.h"

namespace koru {

// Shifts the cells from..to, both included, by distance, which may be negative. Moving 5..9 by 1
// fills 6..10, so room is made up to 10 first, and the data pointers are taken after that. memmove
// is needed because the two ranges can overlap. The cells left behind keep their old content until
// the caller fills them.
void moveResidues(SequenceRecord& record, int from, int to, int distance) {
  if (to < from) return;
  makeRoom(record, to + distance);
  std::memmove(record.residues.data() + from + distance, record.residues.data() + from,
               static_cast<std::size_t>(to - from + 1));
}

bool inserting(const EditorState& s) {
  // Protect mode inserts typed characters even when insertMode is off.
  return s.insertMode || s.protectMode;
}

void warnAtMaximumLength(Editor& editor) {
  showMessage(editor,
              "**** WARNING the sequence is at maximum length already; you must break-it-up!");
}

namespace {

// Paints one glyph in the cursor's cell and leaves the record alone, so callers have to store the
// residue themselves and call this before the cursor moves.
void writeAtCursor(Editor& editor, uint8_t glyph) {
  textColours(editor);
  editor.console.putCell(editor.state.cursorColumn + editor.state.layout.residueColumn,
                         editor.state.cursorRow, glyph,
                         residueCellAttribute(editor, editor.current(), glyph));
}

// Protect hides the insert setting. The three names are eight characters long, so one covers
// another completely on the screen.
void setModeName(EditorState& s) {
  if (s.protectMode) {
    s.modeName = " PROTECT";
  } else {
    s.modeName = s.insertMode ? " INSERT " : "TYPEOVER";
  }
}

// Changes the letters from the cursor to the end after the stand-by notice.
template <typename Change>
void changeCaseToEnd(Editor& editor, Change change) {
  openPrompt(editor);
  editor.console.write("thinking ..... Please stand by");
  SequenceRecord& record = editor.current();
  // The loop stops before length so that the end marker is never passed to the change.
  for (int p = editor.state.currentPosition; p < record.length; ++p)
    record.residues[p] = change(record.residues[p]);
  showStatus(editor);
  drawSequence(editor, editor.state.currentSequence);
}

}  // namespace

// These are the characters that protect mode still lets the user delete.
bool isGapCharacter(uint8_t c) {
  return c == '=' || c == '.' || c == '-' || c == ' ' || c == SegmentMarker;
}

bool isTypeableCharacter(uint8_t c) {
  // Leaves out the control codes below 32, '[' (91), ']' (93) and the codes above 252.
  return (c >= 32 && c <= 90) || c == 92 || (c >= 94 && c <= 252);
}

// Only capitals match, so a caller that wants small letters counted has to convert them first.
bool isNucleotideLetter(uint8_t c) {
  switch (c) {
    case 'A':
    case 'C':
    case 'G':
    case 'N':
    case 'R':
    case 'T':
    case 'U':
    case 'Y':
      return true;
    default:
      return false;
  }
}

void toggleInsertMode(Editor& editor) {
  EditorState& s = editor.state;
  if (s.protectMode) return;
  s.insertMode = !s.insertMode;
  setModeName(s);
  showStatus(editor);
}

void toggleProtectMode(Editor& editor) {
  EditorState& s = editor.state;
  // insertMode is left as it was, so leaving protect mode brings back the earlier typing mode and
  // its name.
  s.protectMode = !s.protectMode;
  setModeName(s);
  showStatus(editor);
}

// Inserting at the end marker appends and repaints two cells; inserting earlier shifts the tail
// and redraws the sequence. Typeover replaces an existing residue and never lengthens the
// sequence.
void typeCharacter(Editor& editor, uint8_t c) {
  EditorState& s = editor.state;
  SequenceRecord& record = editor.current();
  const int pos = s.currentPosition;
  const int length = record.length;
  if (length >= editor.limits.length && inserting(s)) {
    warnAtMaximumLength(editor);
    return;
  }
  if (pos > length || pos > s.windowEnd) {
    inputInhibited(editor);
    return;
  }
  if (inserting(s)) {
    writeAtCursor(editor, c);
    if (pos == length) {
      record.residues[pos] = c;
      setLength(record, length + 1);
      cursorRight(editor);
      // A refused step (the window's last cell on the last page, with the window off a page
      // boundary) leaves the cursor on c; the new end marker then lies outside the window.
      if (s.currentPosition != pos) writeAtCursor(editor, EndMarker);
    } else {
      // The range includes the end marker: with pos 3 and length 6, cells 3..6 move to 4..7, the
      // character goes into 3 and the length becomes 7.
      moveResidues(record, pos, length, 1);
      record.residues[pos] = c;
      setLength(record, length + 1);
      drawSequence(editor, s.currentSequence);
      cursorRight(editor);
    }
    updateStatusNumbers(editor);
    return;
  }
  if (pos > editor.limits.length || pos >= length) {
    inputInhibited(editor);
    return;
  }
  record.residues[pos] = c;
  writeAtCursor(editor, c);
  // On the last residue the cursor stays, because the next cell is the end marker, which typeover
  // refuses.
  if (pos < length - 1) cursorRight(editor);
  updateStatusNumbers(editor);
}

void deleteAtCursor(Editor& editor) {
  EditorState& s = editor.state;
  SequenceRecord& record = editor.current();
  const int pos = s.currentPosition;
  const int length = record.length;
  // The end marker itself cannot be deleted, and in protect mode only gap characters can.
  if (pos > editor.limits.length || pos >= length ||
      (s.protectMode && !isGapCharacter(record.residues[pos]))) {
    inputInhibited(editor);
    return;
  }
  if (pos < length - 1) {
    // With pos 3 and length 6, cells 4..6 move to 3..5 and the end marker ends up on the new
    // length, 5.
    moveResidues(record, pos + 1, length, -1);
    setLength(record, length - 1);
    drawSequence(editor, s.currentSequence);
    return;
  }
  // The last residue: only the cursor cell and the old end-marker cell change.
  setLength(record, pos);
  writeAtCursor(editor, EndMarker);
  const ScreenLayout& layout = s.layout;
  int column = s.cursorColumn + 1;
  int row = s.cursorRow;
  // The old end marker may stand on the sequence's next line, one group further down. If that line
  // is below the window, there is no cell to blank.
  if (column > layout.residuesPerLine) {
    column = 1;
    row += layout.groupHeight();
  }
  if (row <= layout.lastRow(s.currentSequence))
    editor.console.putCell(column + layout.residueColumn, row, FillResidue,
                           editor.console.attribute());
  placeCursor(editor);
}

void backspace(Editor& editor) {
  EditorState& s = editor.state;
  SequenceRecord& record = editor.current();
  const int pos = s.currentPosition;
  // The window's first cell is refused, even when residues precede it, so a backspace never
  // scrolls.
  if (s.cursorColumn == 1 && s.cursorRow == s.layout.firstRow(s.currentSequence)) {
    inputInhibited(editor);
    return;
  }
  if (s.protectMode && !isGapCharacter(residueAt(record, pos - 1))) {
    inputInhibited(editor);
    return;
  }
  if (pos == record.length) {
    // The cursor is on the end marker, so the last residue goes without a full redraw: the old
    // marker cell is blanked and the marker is painted one cell to the left.
    setLength(record, record.length - 1);
    writeAtCursor(editor, FillResidue);
    cursorLeft(editor);
    writeAtCursor(editor, EndMarker);
    return;
  }
  // deleteAtCursor works on the new currentPosition, which cursorLeft has updated. From beyond the
  // end marker the cursor still steps left, and the deletion is then refused.
  cursorLeft(editor);
  deleteAtCursor(editor);
}

void tenGaps(Editor& editor) {
  EditorState& s = editor.state;
  SequenceRecord& record = editor.current();
  const int pos = s.currentPosition;
  const int length = record.length;
  if ((s.insertMode && length + 10 >= editor.limits.length) || pos > length) {
    inputInhibited(editor);
    return;
  }
  if (s.insertMode) {
    moveResidues(record, pos, length, 10);
    std::fill_n(record.residues.data() + pos, 10, GapChar);
    setLength(record, length + 10);
    // The sequence is drawn after the step, since tenRight may turn the page.
    tenRight(editor);
    drawSequence(editor, s.currentSequence);
    showStatus(editor);
    return;
  }
  if (pos == length) {
    inputInhibited(editor);
    return;
  }
  // Typeover stops before the end marker: at 95 in a sequence of length 100 only 95..99 become
  // gaps, and the cursor finishes on the marker.
  const int end = std::min(pos + 10, length);
  for (int p = pos; p < end; ++p) {
    record.residues[p] = GapChar;
    writeAtCursor(editor, ' ');
    cursorRight(editor);
  }
}

void sixtyGaps(Editor& editor) {
  EditorState& s = editor.state;
  SequenceRecord& record = editor.current();
  const int pos = s.currentPosition;
  const int length = record.length;
  if (pos > length) {
    inputInhibited(editor);
    return;
  }
  // Sixty more may reach the length limit exactly but not pass it.
  if (s.insertMode && length + 59 >= editor.limits.length) {
    showMessage(editor, "The sequence is too large to use SHIFT-TAB.");
    return;
  }
  int end = pos + 60;
  if (!s.insertMode) {
    if (pos == length) {
      inputInhibited(editor);
      return;
    }
    // Without inserting, the gaps replace residues up to the end marker at most.
    end = std::min(end, length);
  }
  if (s.insertMode) {
    moveResidues(record, pos, length, 60);
    setLength(record, length + 60);
  }
  std::fill(record.residues.data() + pos, record.residues.data() + end, GapChar);
  drawSequence(editor, s.currentSequence);
  // The cursor goes to the cell after the last gap; the sequence is already drawn, so goToPosition
  // redraws only if the window changes.
  goToPosition(editor, end);
}

void deleteToLineEnd(Editor& editor) {
  EditorState& s = editor.state;
  SequenceRecord& record = editor.current();
  const int pos = s.currentPosition;
  const int length = record.length;
  if (pos > length) {
    inputInhibited(editor);
    return;
  }
  // With lines of 60 and the cursor in column 58, n is 3: columns 58, 59 and 60.
  const int n = s.layout.residuesPerLine + 1 - s.cursorColumn;  // the cell and those after it
  if (pos + n < length) {
    // What follows the line closes up: with pos 58, n 3 and length 100, cells 61..99 move to
    // 58..96 and the length becomes 97. The old end marker is not moved; setLength settles the new
    // end.
    moveResidues(record, pos + n, length - 1, -n);
    setLength(record, length - n);
  } else {
    // Nothing follows this line, so the sequence simply ends at the cursor.
    setLength(record, pos);
  }
  drawSequence(editor, s.currentSequence);
}

void cutAtCursor(Editor& editor) {
  SequenceRecord& record = editor.current();
  const int pos = editor.state.currentPosition;
  if (pos > record.length) {
    inputInhibited(editor);
    return;
  }
  // The cursor's cell becomes the end marker, so that residue and everything after it go. On the
  // end marker itself nothing is lost.
  setLength(record, pos);
  drawSequence(editor, editor.state.currentSequence);
}

void extendToCursor(Editor& editor) {
  SequenceRecord& record = editor.current();
  // INPUT, RESTORE and GET can make a sequence one longer than the length limit: extending never
  // shortens it.
  const int newLength = std::min(editor.state.currentPosition, editor.limits.length);
  const int oldLength = record.length;
  if (newLength <= oldLength) return;
  setLength(record, newLength);
  // Filling starts at the old end marker, which would otherwise stay among the residues: from
  // length 10 to 15, cells 10..14 become gaps.
  std::fill(record.residues.data() + oldLength, record.residues.data() + newLength, GapChar);
  drawSequence(editor, editor.state.currentSequence);
}

// Pushes the sequence right until its first residue that is not a gap stands at the cursor. It
// never pulls left: if that residue is already beyond the cursor, nothing happens.
void advanceToCursor(Editor& editor) {
  SequenceRecord& record = editor.current();
  const int pos = editor.state.currentPosition;
  const int length = record.length;
  if (pos > editor.limits.length) return;
  int first = 1;
  while (first <= length && record.residues[first] == GapChar) ++first;
  if (first > length || first > pos) return;
  if (pos - first > editor.limits.length - length) {
    showMessage(editor, "There's not enough room to advance that far");
    return;
  }
  // With the first residue at 4, the cursor on 10 and length 20, cells 4..20 move to 10..26, cells
  // 1..9 are filled with gaps and the length becomes 26.
  moveResidues(record, first, length, pos - first);
  std::fill(record.residues.data() + 1, record.residues.data() + pos, GapChar);
  setLength(record, length + pos - first);
  drawSequence(editor, editor.state.currentSequence);
}

void slideRight(Editor& editor) {
  SequenceRecord& record = editor.current();
  if (record.length >= editor.limits.length) {
    showMessage(editor, "That sequence is too long to slide any further.");
    return;
  }
  moveResidues(record, 1, record.length, 1);
  record.residues[1] = GapChar;
  setLength(record, record.length + 1);
  drawSequence(editor, editor.state.currentSequence);
}

void slideLeft(Editor& editor) {
  SequenceRecord& record = editor.current();
  // Only a leading gap may be given up, so sliding left never loses a residue.
  if (record.residues[1] != GapChar) {
    showMessage(editor, "That sequence is already as far left as possible.");
    return;
  }
  moveResidues(record, 2, record.length, -1);
  setLength(record, record.length - 1);
  drawSequence(editor, editor.state.currentSequence);
}

// Squeezes out the gaps from `from` up to the next segment marker or the end. The search starts
// one cell further on, so a marker at `from` itself does not stop it.
void closeGaps(SequenceRecord& record, int from) {
  const int length = record.length;
  if (from >= length) return;
  int stop = from + 1;
  while (stop < length && record.residues[stop] != SegmentMarker) ++stop;
  int kept = from;
  for (int p = from; p < stop; ++p)
    if (record.residues[p] != GapChar) record.residues[kept++] = record.residues[p];
  const int dropped = stop - kept;
  if (dropped == 0) return;
  if (stop < length) {
    // Before a marker the freed cells become gaps at the segment's end, so the marker and all
    // after it keep their positions. For A, gap, C, gap and a marker at 5, A and C land in 1 and 2
    // and cells 3 and 4 are gaps; with the end at 5 instead, the length becomes 3.
    std::fill(record.residues.data() + kept, record.residues.data() + stop, GapChar);
  } else {
    setLength(record, kept);
  }
}

void removeSpacesToMarker(Editor& editor) {
  if (editor.state.currentPosition >= editor.current().length) return;
  closeGaps(editor.current(), editor.state.currentPosition);
  drawSequence(editor, editor.state.currentSequence);
}

void removeDigitsAndSpaces(Editor& editor) {
  SequenceRecord& record = editor.current();
  const int pos = editor.state.currentPosition;
  if (pos >= record.length) return;
  int kept = pos;
  // Compacts in place, which works because kept never runs ahead of p. Unlike closeGaps it passes
  // segment markers and always shortens the sequence.
  for (int p = pos; p < record.length; ++p) {
    const uint8_t c = record.residues[p];
    if (c != ' ' && !(c >= '0' && c <= '9')) record.residues[kept++] = c;
  }
  setLength(record, kept);
  drawSequence(editor, editor.state.currentSequence);
}

void capitalsToEnd(Editor& editor) {
  changeCaseToEnd(editor, [](uint8_t c) { return upperCase(c); });
}

void smallLettersToEnd(Editor& editor) {
  changeCaseToEnd(
      editor, [](uint8_t c) { return (c >= 'A' && c <= 'Z') ? static_cast<uint8_t>(c + 32) : c; });
}

void reverseSequence(Editor& editor) {
  SequenceRecord& record = editor.current();
  // The end marker at length is left out of the reversal, and a length of 2 is a single residue
  // with nothing to swap.
  if (record.length > 2)
    std::reverse(record.residues.data() + 1, record.residues.data() + record.length);
  record.reversed = !record.reversed;
  record.numberingOff = !record.numberingOff;
  drawOrientationArrows(editor, editor.state.currentSequence);
  drawSequence(editor, editor.state.currentSequence);
}

void toggleOrientation(Editor& editor) {
  SequenceRecord& record = editor.current();
  record.reversed = !record.reversed;
  // Only the direction flag turns here; the residues keep their order, so the numbering is worked
  // out again and only the arrows are redrawn.
  recomputeNumbering(record);
  drawOrientationArrows(editor, editor.state.currentSequence);
}

}  // namespace koru
