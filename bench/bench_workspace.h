#pragma once
// Workspaces for the benchmarks: every sequence filled with the same residues, or an alignment put
// straight into the table; the cursor put on a position of one of them; and random residues to
// fill them with.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/aligned_dna.h"
#include "editor/cursor.h"
#include "editor/screen.h"
#include "tests/support/session.h"

namespace koru::bench {

// `length` residues of A, C, G and T, the same for the same seed.
inline std::string randomResidues(std::size_t length, unsigned seed) {
  std::mt19937 random(seed);
  std::string text(length, 'A');
  for (char& c : text) c = "ACGT"[random() % 4];
  return text;
}

inline void fillWorkspace(test::EditorSession& session, const std::string& residues) {
  for (int slot = MaxSequences; slot >= 1; --slot) session.setResidues(slot, residues);
}

// The alignment as the workspace, as a file of it opens: one sequence a slot, named as
// writeFasta names it, its gaps as blanks. Without the commands that make room, so the session's
// limits are not looked at.
inline void loadAlignment(test::EditorSession& session, const std::vector<std::string>& sequences) {
  SequenceTable& table = session.editor.table;
  const int count = static_cast<int>(sequences.size());
  table.makeRoom(count);
  for (int slot = 1; slot <= count; ++slot) {
    const std::string& residues = sequences[static_cast<std::size_t>(slot) - 1];
    auto record = std::make_unique<SequenceRecord>();
    record->name = sequenceName(slot);
    setLength(*record, static_cast<int>(residues.size()) + 1);
    std::replace_copy(residues.begin(), residues.end(), record->residues.begin() + 1,
                      static_cast<char>(DashGap), static_cast<char>(GapChar));
    table.slots[static_cast<std::size_t>(slot)] = std::move(record);
  }
  table.count = count;
  session.editor.state.currentSequence = 1;
  redrawAll(session.editor, RedrawMode::Reset);
}

inline void cursorTo(test::EditorSession& session, int slot, int position) {
  session.editor.state.currentSequence = slot;
  redrawAll(session.editor, RedrawMode::Reset);
  goToPosition(session.editor, position);
}

}  // namespace koru::bench
