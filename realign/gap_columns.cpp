// Clearing the columns that hold only gaps, as deleting or realigning sequences leaves them.
#include <algorithm>
#include <string>
#include <vector>

#include "common/grouped_number.h"
#include "editor/dialogue.h"
#include "editor/screen.h"
#include "realign/placement.h"
#include "realign/realign_commands.h"

namespace koru {

namespace {

// A gap of a gap-only column: a blank, '-', or no residue at all beyond the end.
bool gapAt(const SequenceRecord& record, int position) {
  // A sequence that ends early does not hold a column back, and the test comes first so that the
  // end marker standing at `length` is not taken for a residue.
  if (position >= record.length) return true;
  const uint8_t c = record.residues[position];
  return c == GapChar || c == DashGap;
}

}  // namespace

void clearGapColumns(Editor& editor) {
  openPrompt(editor);
  editor.console.write("CLEAR GAP COLUMNS   W)indow's positions   or   A)ll positions");
  openAnswerRow(editor);
  const uint8_t answer = readAnswerLetter(editor);
  showStatus(editor);
  if (answer != 'W' && answer != 'A') return;

  const uint8_t type = editor.current().type;
  std::vector<int> slots;
  // The last position of the longest sequence; `length` counts the unused place 0 too, hence the -
  // 1.
  int end = 0;
  for (int slot = 1; slot <= editor.table.count; ++slot) {
    if (editor.table[slot].type != type) continue;
    slots.push_back(slot);
    end = std::max(end, editor.table[slot].length - 1);
  }
  const int from = answer == 'A' ? 1 : editor.state.windowStart + 1;
  const int to = answer == 'A' ? end : std::min(end, editor.state.windowEnd);
  // Indexed by position, so place 0 has an entry that stays false. With empty sequences `to` is 0
  // and the loop below does not run.
  std::vector<bool> cleared(static_cast<std::size_t>(std::max(to, 0)) + 1, false);
  int count = 0;
  for (int p = from; p <= to; ++p) {
    cleared[static_cast<std::size_t>(p)] = std::all_of(
        slots.begin(), slots.end(), [&](int slot) { return gapAt(editor.table[slot], p); });
    count += cleared[static_cast<std::size_t>(p)];
  }
  // Leaving here keeps the records an earlier command stored for Ctrl-U, which replaceSequences
  // would clear.
  if (count == 0) {
    showMessage(editor, "No column holds only gaps there.");
    return;
  }
  std::vector<std::pair<int, SequenceRecord>> changed;
  for (int slot : slots) {
    const SequenceRecord& record = editor.table[slot];
    SequenceRecord result = record;
    result.residues.clear();
    // Starts at 0 to keep the unused place; positions past the end of `cleared` lie after the
    // range and are kept.
    for (int p = 0; p < record.length; ++p)
      if (p >= static_cast<int>(cleared.size()) || !cleared[static_cast<std::size_t>(p)])
        result.residues.push_back(record.residues[static_cast<std::size_t>(p)]);
    // A sequence ending before the cleared columns loses nothing and needs no undo record.
    if (static_cast<int>(result.residues.size()) == record.length) continue;
    // Taken before the end marker is added, which `length` does not count: clearing position 2 of
    // 1 to 3 takes it from 4 to 3.
    result.length = static_cast<int>(result.residues.size());
    result.residues.push_back(EndMarker);
    changed.emplace_back(slot, std::move(result));
  }
  replaceSequences(editor, std::move(changed));
  showMessageUntilKey(editor, "Removed " + groupedNumber(count) +
                                  (count == 1 ? " column" : " columns") + " of gaps only.");
}

}  // namespace koru
