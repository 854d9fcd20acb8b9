// Alt-F7: the current sequence from the cursor on is appended to another sequence.
#include <cstring>
#include <string>

#include "editor/dialogue.h"
#include "editor/screen.h"
#include "ops/ops_commands.h"

namespace koru {

void joinSequences(Editor& editor) {
  EditorState& s = editor.state;
  const int from = s.currentPosition;
  const int sourceLength = editor.current().length;
  if (from > sourceLength - 1) {
    showMessage(editor, "You're beyond the end of the sequence so there's nothing to join!");
    return;
  }
  const int destination =
      askSequenceNumber(editor,
                        "Where would you like to append sequence #" +
                            std::to_string(s.currentSequence) + " to ?    <RET> to cancel",
                        "That number is out of range.");
  if (destination == 0) return;
  const SequenceRecord& source = editor.current();
  SequenceRecord& target = editor.table[destination];
  const int targetLength = target.length;
  const int newLength = targetLength + (sourceLength - from);
  if (newLength > editor.limits.length) {
    showMessage(editor, "The result of that join would exceed the maximum sequence length allowed");
    return;
  }
  s.undoRecord = target;
  s.undoTarget = destination;
  s.undoable = true;
  // The tail replaces the destination's end marker and brings its own. memmove, because a
  // sequence joined onto itself reads the end marker that the first copied residue replaces.
  makeRoom(target, newLength);
  std::memmove(target.residues.data() + targetLength, source.residues.data() + from,
               static_cast<std::size_t>(sourceLength - from + 1));
  setLength(target, newLength);
  drawSequence(editor, destination);
}

}  // namespace koru
