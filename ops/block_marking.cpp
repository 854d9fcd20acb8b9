#include "ops/block_marking.h"

#include <algorithm>

#include "editor/cursor.h"
#include "editor/dialogue.h"
#include "editor/keys.h"
#include "editor/screen.h"
#include "editor/screen_size.h"
#include "editor/second_keys.h"
#include "ops/block_buffer.h"

namespace koru {

namespace {

constexpr const char* MarkingText =
    " Mark BLOCK -> FINISH with: C)opy  M)Move  D)elete | R)Re-use | <ESC> to abort";
constexpr const char* CopyToText =
    "COPY TO? ... navigate to insertion point and type F7 or <RET>  ...  <ESC>=abort";

void writeRowTwo(Editor& editor, const char* text) {
  Console& console = editor.console;
  console.setFullWindow();
  statusColours(editor);
  console.goTo(1, 2);
  console.clearToLineEnd();
  fieldColours(editor);
  console.write(text);
}

// Rewrites the residues [from, to) of the current sequence that the window shows, marked in
// status colours or unmarked in text colours (or the residue colours). Deferred, as the residue
// rows are: marking page after page while keys wait copies the cells and draws none.
void paintStretch(Editor& editor, int from, int to, bool marked) {
  marked ? statusColours(editor) : textColours(editor);
  const bool ownColours = !marked && editor.state.residueColours;
  paintCurrentResidues(editor, from, to,
                       ownColours ? std::nullopt : std::optional(editor.console.attribute()));
  textColours(editor);
}

int lineWidth(const Editor& editor) {
  return editor.state.layout.residuesPerLine;
}

// The first position of the screen line that holds `position`.
int lineStartOf(const Editor& editor, int position) {
  return (position - 1) / lineWidth(editor) * lineWidth(editor) + 1;
}

// Puts the cursor on a position that the window shows, as steps inside the window would.
void moveCursorInWindow(Editor& editor, int position) {
  EditorState& s = editor.state;
  const int local = position - s.windowStart;
  s.cursorColumn = (local - 1) % lineWidth(editor) + 1;
  s.cursorRow = s.layout.sequenceRow(s.currentSequence, (local - 1) / lineWidth(editor) + 1);
  updateStatusNumbers(editor);
}

// Marks up to `steps` residues from the cursor on, stepping right over each, and never steps onto
// a place after the end marker. Steps inside the window are taken at once; the step off the
// window's last position goes through cursorRight, which turns the page.
void markSteps(Editor& editor, int steps) {
  EditorState& s = editor.state;
  const int target = std::min<int>(s.currentPosition + steps, editor.current().length);
  while (s.currentPosition < target) {
    const int position = s.currentPosition;
    if (position < s.windowEnd) {
      const int next = std::min(target, s.windowEnd);
      paintStretch(editor, position, next, true);
      moveCursorInWindow(editor, next);
    } else {
      if (s.currentPage >= s.layout.pageCount) break;  // no page to turn to
      paintStretch(editor, position, position + 1, true);
      cursorRight(editor);
    }
    editor.block.markEnd = s.currentPosition;
  }
}

// Marks while blockMarking tells the cursor movements to repaint the block after a page turn.
void markStepsAcrossPages(Editor& editor, int steps) {
  editor.block.blockMarking = true;
  markSteps(editor, steps);
  editor.block.blockMarking = false;
}

void unmarkStepLeft(Editor& editor) {
  EditorState& s = editor.state;
  BlockState& block = editor.block;
  if (s.currentPosition <= block.markStart) return;
  block.blockMarking = true;  // a step back over the window's start repaints the block
  cursorLeft(editor);
  block.blockMarking = false;
  paintStretch(editor, s.currentPosition, s.currentPosition + 1, false);
  block.markEnd = s.currentPosition;
}

// Home: the mark goes back to the start of the cursor's line, or to markStart on its own line.
void unmarkToLineStart(Editor& editor) {
  EditorState& s = editor.state;
  BlockState& block = editor.block;
  const int position = s.currentPosition;
  const int lineStart = lineStartOf(editor, position);
  paintStretch(editor, lineStart, position, false);
  const int target = std::max(block.markStart, lineStart);
  moveCursorInWindow(editor, target);
  block.markEnd = target;
}

void handleMarkingMove(Editor& editor, uint8_t scanCode) {
  const EditorState& s = editor.state;
  const int position = s.currentPosition;
  switch (firstKeyOf(scanCode)) {
    case Key::Right:
      markSteps(editor, 1);
      break;
    case Key::CtrlRight:
      markStepsAcrossPages(editor, 10);
      break;
    case Key::End:
      markStepsAcrossPages(editor, lineStartOf(editor, position) + lineWidth(editor) - position);
      break;
    case Key::Down:
      markStepsAcrossPages(editor, lineWidth(editor));
      break;
    case Key::PageDown: {
      // To the page's last position (the window may have been scrolled off the page by lines);
      // from there over the next page to its last position.
      const int perPage = s.layout.positionsPerScreen;
      const int pageEnd = s.currentPage * perPage;
      markStepsAcrossPages(editor, position < pageEnd ? pageEnd - position : perPage);
      break;
    }
    case Key::Left:
      unmarkStepLeft(editor);
      break;
    case Key::Home:
      unmarkToLineStart(editor);
      break;
    default:
      break;
  }
}

void endMarking(Editor& editor) {
  const BlockState& block = editor.block;
  drawSequence(editor, editor.state.currentSequence);
  if (block.lastBlockCommand != 'D' && block.blockLength > 0) {
    writeRowTwo(editor, CopyToText);
  } else {
    drawSeparatorLine(editor);  // in the text colours the sequence was just drawn in, as ESC does
  }
  textColours(editor);
  placeCursor(editor);
}

void abandonMarking(Editor& editor) {
  editor.block.copyToMode = false;
  editor.block.blockLength = 0;
  showStatus(editor);
  drawSequence(editor, editor.state.currentSequence);
}

void reuseBlock(Editor& editor) {
  BlockState& block = editor.block;
  if (block.lastBlockCommand == 0) {
    block.copyToMode = false;
    showStatus(editor);
    drawSeparatorLine(editor);
    drawSequence(editor, editor.state.currentSequence);
    return;
  }
  block.lastBlockCommand = 'R';
  block.copyToMode = true;
  endMarking(editor);
}

// An ordinary key other than R: C, M, D and A end the marking, any other key copies the stretch
// and the marking goes on. True when the marking has ended.
bool finishWith(Editor& editor, uint8_t key) {
  BlockState& block = editor.block;
  const uint8_t command = upperCase(key);
  block.lastBlockCommand = command;
  block.blockLength = block.markEnd - block.markStart;
  if (block.blockLength < 1) {
    block.copyToMode = false;
  } else if (command == 'D' || command == 'M') {
    cutMarkedStretch(block, editor.current());
    editor.state.undoable = true;
    block.copyToMode = command == 'M';
    if (command == 'M') {
      block.movedFrom = editor.current();
      block.moveStart = block.markStart;
    }
  } else {
    copyMarkedStretch(block, editor.current());
    block.lastBlockCommand = 'C';
    // Even after an empty block earlier in the same marking switched it off.
    block.copyToMode = true;
  }
  return command == 'C' || command == 'M' || command == 'D' || command == 'A';
}

uint8_t readMarkingKey(Editor& editor) {
  statusColours(editor);
  // A new screen size re-lays the screen out at once: the marking's line and block come back.
  const ResizableWait wait(editor, [&editor] {
    writeRowTwo(editor, MarkingText);
    paintStretch(editor, editor.block.markStart, editor.state.currentPosition, true);
    placeCursor(editor);
    statusColours(editor);
  });
  editor.state.lastKey = editor.keyboard.readKey();
  return editor.state.lastKey;
}

// Takes the moves of the marking until another key comes, and gives that key. Moves change no
// record: the pages they turn while keys wait copy no residues.
uint8_t takeMarkingMoves(Editor& editor) {
  const RecordsHeldStill recordsHeldStill(editor);
  for (;;) {
    const uint8_t key = readMarkingKey(editor);
    if (key != Char::TwoByteKey) return key;
    handleMarkingMove(editor, readMarkingKey(editor));
  }
}

}  // namespace

void markBlock(Editor& editor) {
  EditorState& s = editor.state;
  BlockState& block = editor.block;
  if (s.currentPosition >= editor.current().length) {
    showMessage(editor, "You are beyond the end of sequence");
    return;
  }
  writeRowTwo(editor, MarkingText);
  textColours(editor);
  placeCursor(editor);
  block.markStart = s.currentPosition;
  block.markEnd = s.currentPosition;
  block.copyToMode = true;
  block.movedFrom.reset();
  for (;;) {
    const uint8_t key = takeMarkingMoves(editor);
    if (key == Char::Escape || key == Char::Enter) {
      abandonMarking(editor);
      return;
    } else if (key == 'R' || key == 'r') {
      reuseBlock(editor);
      return;
    } else if (finishWith(editor, key)) {
      endMarking(editor);
      return;
    }
  }
}

}  // namespace koru
