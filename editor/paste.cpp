#include "editor/paste.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "editor/cursor.h"
#include "editor/dialogue.h"
#include "editor/editing.h"
#include "editor/screen.h"

namespace koru {

bool pasteResidues(Editor& editor, std::string_view text) {
  EditorState& s = editor.state;
  std::string residues;
  for (char c : text) {
    const auto code = static_cast<uint8_t>(c);
    if (isTypeableCharacter(code) && (!s.protectMode || isGapCharacter(code))) residues += c;
  }
  if (residues.empty()) return false;
  SequenceRecord& record = editor.current();
  const int pos = s.currentPosition;
  const int length = record.length;
  const int n = static_cast<int>(residues.size());
  const bool inserting = s.insertMode || s.protectMode;
  if (pos > length || pos > s.windowEnd) {
    inputInhibited(editor);
    return false;
  }
  if (inserting && length + n > MaxLength) {
    showMessage(editor,
                "**** WARNING the sequence is at maximum length already; you must break-it-up!");
    return false;
  }
  if (!inserting && pos + n > length) {
    inputInhibited(editor);
    return false;
  }
  if (inserting) {
    std::memmove(&record.residues[pos + n], &record.residues[pos],
                 static_cast<std::size_t>(length - pos + 1));
    record.length = static_cast<int16_t>(length + n);
  }
  std::memcpy(&record.residues[pos], residues.data(), residues.size());
  drawSequence(editor, s.currentSequence);
  // Typing over the last residue leaves the cursor on it.
  goToPosition(editor, inserting ? pos + n : std::min(pos + n, length - 1));
  return true;
}

}  // namespace koru
