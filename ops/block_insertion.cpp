/*
 * Checks that the block fits and the cursor is within the sequence before changing anything, then
 * inserts, leaves COPY TO mode and redraws.
 */
#include "ops/block_insertion.h"

#include "editor/dialogue.h"
#include "editor/screen.h"
#include "ops/block_buffer.h"

namespace koru {

void insertBlock(Editor& editor) {
  BlockState& block = editor.block;
  EditorState& s = editor.state;
  SequenceRecord& record = editor.current();
  const int position = s.currentPosition;
  const int length = record.length;
  const int size = block.blockLength;
  if (size < 1) return;
  if (length + size > editor.limits.length) {
    showMessage(editor, "The insertion is to big to fit.");
    return;
  }
  // A position equal to the length is allowed: it is just past the last residue, so the block is
  // appended.
  if (position > length) {
    showMessage(editor, "You can't insert beyond the end of a sequence.");
    return;
  }
  insertBlockBefore(block, record, position);
  block.copyToMode = false;
  showStatus(editor);
  s.undoable = true;
  drawSequence(editor, s.currentSequence);
}

}  // namespace koru
