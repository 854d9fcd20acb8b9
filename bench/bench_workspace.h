#pragma once
// Workspaces for the benchmarks: every sequence filled with the same residues, the cursor put on a
// position of one of them; and random residues to fill them with.

#include <cstddef>
#include <random>
#include <string>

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

inline void cursorTo(test::EditorSession& session, int slot, int position) {
  session.editor.state.currentSequence = slot;
  redrawAll(session.editor, RedrawMode::Reset);
  goToPosition(session.editor, position);
}

}  // namespace koru::bench
