#include "app/key_loop.h"

#include "app/dispatcher.h"
#include "editor/cursor.h"
#include "editor/dialogue.h"
#include "editor/editing.h"
#include "editor/keys.h"
#include "editor/screen.h"
#include "editor/screen_size.h"
#include "editor/sequence_window.h"
#include "files/workspace_image.h"
#include "ops/ops_commands.h"
#include "realign/realign_commands.h"

namespace koru {

namespace {

// The one-byte keys marked undoable set undoable only when they changed the sequence:
// a Backspace beyond the end marker moves the cursor and changes nothing, so Ctrl-U leaves the
// cursor where that Backspace put it.
void markUndoableIfChanged(Editor& editor) {
  const SequenceRecord& now = editor.current();
  const SequenceRecord& before = editor.state.undoRecord;
  if (now.length != before.length || now.residues != before.residues) editor.state.undoable = true;
}

// The keys of the window onto the sequences, with option w.
void moveSequenceWindow(Editor& editor, uint8_t key) {
  switch (key) {
    case Char::CtrlP:
      previousSequences(editor);
      break;
    case Char::CtrlN:
      nextSequences(editor);
      break;
    case Char::CtrlT:
      firstSequence(editor);
      break;
    case Char::CtrlL:
      lastSequence(editor);
      break;
    default:
      break;
  }
}

void handleOneByteKey(Editor& editor, uint8_t key) {
  switch (key) {
    case Char::CtrlA:
      advanceToCursor(editor);
      markUndoableIfChanged(editor);
      break;
    case Char::CtrlE:
      extendToCursor(editor);
      markUndoableIfChanged(editor);
      break;
    case Char::Backspace:
      backspace(editor);
      markUndoableIfChanged(editor);
      break;
    case Char::Tab:
      tenGaps(editor);
      markUndoableIfChanged(editor);
      break;
    case Char::CtrlJ:
      sequenceEnd(editor);
      break;
    case Char::Enter:
      if (editor.block.copyToMode) {
        blockCommand(editor);
      } else {
        toggleProtectMode(editor);
      }
      break;
    case Char::CtrlY:
      deleteToLineEnd(editor);
      markUndoableIfChanged(editor);
      break;
    case Char::CtrlZ:
      cutAtCursor(editor);
      markUndoableIfChanged(editor);
      break;
    case Char::Escape:
      if (editor.block.copyToMode) {
        editor.block.copyToMode = false;
        drawSeparatorLine(editor);
      } else {
        quitQuestion(editor);
      }
      break;
    case '[':
      slideLeft(editor);
      break;
    case ']':
      slideRight(editor);
      break;
    case Char::CtrlR:
      realign(editor);
      break;
    case Char::CtrlG:
      clearGapColumns(editor);
      break;
    default:
      if (editor.wholeTerminal) moveSequenceWindow(editor, key);
      break;
  }
}

// Keys that only move change no record: while one follows another, the records are held still
// (see RecordsHeldStill), and the rows are drawn before any other key.
void holdRecordsWhileMoving(Editor& editor, bool moving) {
  if (editor.recordsHeldStill == moving) return;
  editor.recordsHeldStill = moving;
  if (!moving) editor.console.drawDeferredRows();
}

}  // namespace

void undoLastChange(Editor& editor) {
  EditorState& s = editor.state;
  if (!s.undoable) return;
  if (!s.undoRecords.empty()) {
    for (auto& [slot, record] : s.undoRecords) editor.table[slot] = std::move(record);
    s.undoRecords.clear();
    s.cursorColumn = s.undoColumn;
    s.cursorRow = s.undoRow;
    drawAllSequences(editor);
  } else if (s.undoTarget != 0 && s.undoTarget <= editor.table.count) {
    editor.table[s.undoTarget] = s.undoRecord;
    const int target = s.undoTarget;
    s.undoTarget = 0;
    drawSequence(editor, target);
  } else {
    editor.current() = s.undoRecord;
    s.cursorColumn = s.undoColumn;
    s.cursorRow = s.undoRow;
    drawSequence(editor, s.currentSequence);
  }
  updateStatusNumbers(editor);
  s.undoable = false;
}

void processKey(Editor& editor, uint8_t key) {
  EditorState& s = editor.state;
  takeKeptWorkspace(editor);  // the workspace as it started, before this key changes it
  if (s.messageUntilKey) {
    s.messageUntilKey = false;
    showStatus(editor);
  }
  s.lastKey = key;
  const bool twoByteKey = key == Char::TwoByteKey;
  const uint8_t scanCode = twoByteKey ? editor.keyboard.readKey() : 0;
  const bool moving = twoByteKey && movesOnly(scanCode);
  holdRecordsWhileMoving(editor, moving);
  if (key != Char::CtrlU) {
    s.undoable = false;
    s.undoTarget = 0;
    s.undoRecords.clear();
    // A whole record is copied for Ctrl-U: not before a key that only moves, which leaves nothing
    // to undo, so that paging with many keys waiting copies nothing.
    if (!moving) s.undoRecord = editor.current();
    s.undoColumn = s.cursorColumn;
    s.undoRow = s.cursorRow;
    if (twoByteKey) {
      s.lastKey = scanCode;
      runExtendedCommand(editor, scanCode);
    } else if (isGapCharacter(key) || (!s.protectMode && isTypeableCharacter(key))) {
      typeCharacter(editor, key);
      s.undoable = true;
    } else {
      handleOneByteKey(editor, key);
    }
  } else {
    undoLastChange(editor);
  }
  if (editor.table.count == 0) return;
  growLengthBound(editor);
  updateStatusNumbers(editor);
  placeCursor(editor);
  // What the keyboard has to say comes after the key, whose effect is then on the screen.
  // It stays until the next key, which it must not swallow: that key comes straight after.
  if (const std::string notice = editor.keyboard.takeNotice(); !notice.empty())
    showMessageUntilKey(editor, notice);
}

uint8_t readLoopKey(Editor& editor) {
  takeRequestedScreenSize(editor);
  const ResizableWait wait(editor);
  return editor.keyboard.readKey();
}

void keyLoop(Editor& editor) {
  EditorState& s = editor.state;
  s.cursorColumn = 1;
  s.cursorRow = FirstGroupRow;
  placeCursor(editor);
  s.quitRequested = false;
  while (!s.quitRequested) processKey(editor, readLoopKey(editor));
}

}  // namespace koru
