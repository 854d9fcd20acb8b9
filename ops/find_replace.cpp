// F9: one character replaced by another, or removed, from the cursor to the end of the sequence.
#include "ops/find_replace.h"

#include <algorithm>

#include "editor/dialogue.h"
#include "editor/editing.h"
#include "editor/keys.h"
#include "editor/screen.h"
#include "ops/ops_commands.h"

namespace koru {

namespace {

uint8_t segmentMarkerForDelete(uint8_t key) {
  return key == Char::Delete ? SegmentMarker : key;
}

// The first answer's key: a two-byte key gives Char::TwoByteKey, except the Del key, which a
// terminal sends where the PC keyboard gave the DEL character.
uint8_t readDeleteAsCharacter(Editor& editor) {
  const uint8_t key = editor.keyboard.readKey();
  editor.state.lastKey = key;
  if (key != Char::TwoByteKey) return key;
  return editor.keyboard.readKey() == Key::Del ? Char::Delete : Char::TwoByteKey;
}

// Every position from the cursor to the end that holds `from` gets `to`.
void replaceFromCursor(Editor& editor, uint8_t from, uint8_t to) {
  SequenceRecord& record = editor.current();
  const int start = editor.state.currentPosition;
  if (start >= record.length) return;
  std::replace(record.residues.data() + start, record.residues.data() + record.length, from, to);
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
  const uint8_t key = readDeleteAsCharacter(editor);
  const uint8_t target = segmentMarkerForDelete(key);
  if (key == Char::TwoByteKey || !isTypeableCharacter(target)) {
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
  if (answer == Char::Enter || answer == Char::Escape) {
    showStatus(editor);
    return;
  }
  if (answer == Char::TwoByteKey) {
    s.lastKey = editor.keyboard.readKey();
    if (s.lastKey == Key::F9) {
      removeCharacter(editor, s.currentSequence, s.currentPosition, target);
    } else if (s.lastKey == Key::Del) {
      replaceFromCursor(editor, target, SegmentMarker);
    }
  } else {
    replaceFromCursor(editor, target, segmentMarkerForDelete(answer));
  }
  showStatus(editor);
  drawSequence(editor, s.currentSequence);
}

}  // namespace koru
