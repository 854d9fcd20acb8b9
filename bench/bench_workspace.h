#pragma once
// Workspaces for the benchmarks: every sequence filled with the same residues, the cursor put on a
// position of one of them.

#include <string>

#include "editor/cursor.h"
#include "editor/screen.h"
#include "tests/support/session.h"

namespace koru::bench {

inline void fillWorkspace(test::EditorSession& session, const std::string& residues) {
  for (int slot = MaxSequences; slot >= 1; --slot) session.setResidues(slot, residues);
}

inline void cursorTo(test::EditorSession& session, int slot, int position) {
  session.editor.state.currentSequence = slot;
  redrawAll(session.editor, RedrawMode::Reset);
  goToPosition(session.editor, position);
}

}  // namespace koru::bench
