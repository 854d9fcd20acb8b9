/*
 * Filters pasted text down to the characters the mode accepts, then inserts or overwrites them in
 * one go at the cursor. The checks come before the first change, so a refused paste leaves the
 * sequence as it was.
 */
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
  const bool inserts = inserting(s);
  if (pos > length || pos > s.windowEnd) {
    inputInhibited(editor);
    return false;
  }
  if (inserts && length + n > editor.limits.length) {
    warnAtMaximumLength(editor);
    return false;
  }
  // The end marker at length must survive: with length 11 and pos 8, three characters fill 8 to
  // 10, and a fourth is refused.
  if (!inserts && pos + n > length) {
    inputInhibited(editor);
    return false;
  }
  if (inserts) {
    // The range includes length, so the end marker moves along too.
    moveResidues(record, pos, length, n);
    setLength(record, length + n);
  }
  std::memcpy(record.residues.data() + pos, residues.data(), residues.size());
  drawSequence(editor, s.currentSequence);
  // Typing over the last residue leaves the cursor on it.
  goToPosition(editor, inserts ? pos + n : std::min(pos + n, length - 1));
  return true;
}

}  // namespace koru
