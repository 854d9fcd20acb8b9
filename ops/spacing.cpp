// F1, Alt-F1: a blank after every n residues from the cursor up to the next segment marker.
#include <algorithm>
#include <cstring>

#include "editor/dialogue.h"
#include "editor/editing.h"
#include "editor/screen.h"
#include "ops/ops_commands.h"

namespace koru {

void spaceOut(Editor& editor, int n) {
  openPrompt(editor);
  editor.console.write("SPACING .... please stand-by.");
  statusColours(editor);
  SequenceRecord& record = editor.current();
  const int start = editor.state.currentPosition;
  if (record.type != 'P') closeGaps(record, start);

  const int length = record.length;
  int end = start;
  while (end < length && record.residues[end] != SegmentMarker) ++end;
  const int region = end - start;
  // A blank follows each full group that another residue of the region follows, while the
  // sequence is below the length limit.
  const int blanks =
      (n >= 1 && region > 0) ? std::min((region - 1) / n, editor.limits.length - length) : 0;
  if (blanks > 0) {
    const int spacedEnd = start + (blanks * n);  // residues from here on follow the last blank
    makeRoom(record, length + blanks);
    std::memmove(record.residues.data() + spacedEnd + blanks, record.residues.data() + spacedEnd,
                 static_cast<std::size_t>(length - spacedEnd + 1));
    // Spread the grouped residues from the back, where each lands at or after its old place.
    int to = spacedEnd + blanks - 1;
    for (int p = spacedEnd - 1; p >= start; --p) {
      if ((p - start + 1) % n == 0) record.residues[to--] = GapChar;
      record.residues[to--] = record.residues[p];
    }
    setLength(record, length + blanks);
  }
  showStatus(editor);
  drawSequence(editor, editor.state.currentSequence);
}

}  // namespace koru
