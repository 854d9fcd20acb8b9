// F9: one character replaced by another, or removed, from the cursor to the end of the sequence.
#include "ops/find_replace.h"

#include <algorithm>

#include "editor/dialogue.h"
#include "editor/editing.h"
#include "editor/screen.h"
#include "ops/ops_commands.h"

namespace koru {

namespace {

constexpr uint8_t ReturnKey = 13;
constexpr uint8_t EscapeKey = 27;
constexpr uint8_t DeleteKey = 127;  // stands for the segment marker in both answers
constexpr uint8_t F9Scan = 67;

uint8_t segmentMarkerForDelete(uint8_t key) {
  return key == DeleteKey ? SegmentMarker : key;
}

}  // namespace

void removeCharacter(Editor& editor, int slot, int start, uint8_t character) {
  SequenceRecord& record = editor.table[slot];
  if (start > record.length) return;
  uint8_t* first = record.residues.data() + start;
  uint8_t* kept = std::remove(first, record.residues.data() + record.length, character);
  setLength(record, start + static_cast<int>(kept - first));
  drawSequence(editor, slot);
}

void replaceCharacter(Editor& editor) {
  Console& console = editor.console;
  EditorState& s = editor.state;
  statusColours(editor);
  openPrompt(editor);
  console.writeLine("REPLACE   What character would you like to replace?  Type <RET> to ignore");
  openAnswerRow(editor);
  const uint8_t key = readAnswerKey(editor);
  const uint8_t target = segmentMarkerForDelete(key);
  if (key == 0 || !isTypeableCharacter(target)) {
    showStatus(editor);
    return;
  }
  openPrompt(editor);
  console.write("REPLACE  Enter a  replacement for ");
  console.write(target);
  console.writeLine("   <F9> for null   <RET> to ignore");
  openAnswerRow(editor);
  const uint8_t answer = editor.keyboard.readKey();
  s.lastKey = answer;
  if (answer == ReturnKey || answer == EscapeKey) {
    showStatus(editor);
    return;
  }
  SequenceRecord& record = editor.current();
  if (answer == 0) {
    s.lastKey = editor.keyboard.readKey();
    if (s.lastKey == F9Scan) removeCharacter(editor, s.currentSequence, s.currentPosition, target);
  } else {
    std::replace(record.residues.data() + s.currentPosition,
                 record.residues.data() + std::max<int>(record.length, s.currentPosition), target,
                 segmentMarkerForDelete(answer));
  }
  showStatus(editor);
  drawSequence(editor, s.currentSequence);
}

}  // namespace koru
