#include "realign/placement.h"

#include <algorithm>
#include <optional>

#include "editor/screen.h"

namespace koru {

namespace {

// Sequence `record` with from..to replaced by `row`; KORU's residues of the range go, in their
// order, where the row has residues.
SequenceRecord withRow(const SequenceRecord& record, int from, int to, const std::string& row) {
  // Places 0 .. from - 1, the unused place 0 first; gaps up to `from` for a sequence ending before.
  std::vector<uint8_t> residues(record.residues.begin(),
                                record.residues.begin() + std::min(from, record.length));
  residues.resize(static_cast<std::size_t>(from), GapChar);
  const int last = std::min(to, record.length - 1);
  int next = from;
  for (char c : row) {
    if (c == '-') {
      residues.push_back(GapChar);
      continue;
    }
    while (next <= last && isRealignGap(record.residues[next])) ++next;
    residues.push_back(record.residues[next++]);
  }
  for (int p = to + 1; p < record.length; ++p) residues.push_back(record.residues[p]);
  SequenceRecord result = record;
  result.residues = std::move(residues);
  result.length = static_cast<int>(result.residues.size());
  result.residues.push_back(EndMarker);
  return result;
}

}  // namespace

bool placeRows(Editor& editor, const RealignedPart& part, const std::vector<std::string>& rows) {
  const std::size_t width = rows.empty() ? 0 : rows.front().size();
  const std::string gaps(width, '-');
  std::vector<std::pair<int, SequenceRecord>> changed;
  for (int slot : part.slots) {
    const SequenceRecord& record = editor.table[slot];
    const auto sent = std::find(part.sent.begin(), part.sent.end(), slot);
    std::optional<std::string> row;
    if (sent != part.sent.end())
      row = rows[static_cast<std::size_t>(sent - part.sent.begin())];
    else if (record.length - 1 > part.to)
      row = gaps;
    if (!row) continue;  // nothing in the range, nothing after it
    SequenceRecord result = withRow(record, part.from, part.to, *row);
    if (result.length - 1 > editor.limits.length) return false;
    changed.emplace_back(slot, std::move(result));
  }
  replaceSequences(editor, std::move(changed));
  return true;
}

void replaceSequences(Editor& editor, std::vector<std::pair<int, SequenceRecord>> changed) {
  EditorState& s = editor.state;
  s.undoRecords.clear();
  for (auto& [slot, record] : changed) {
    std::swap(editor.table[slot], record);
    s.undoRecords.emplace_back(slot, std::move(record));
  }
  s.undoable = true;
  drawAllSequences(editor);
}

}  // namespace koru
