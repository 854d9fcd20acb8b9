#pragma once
// An editor session with a database directory of its own.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/session.h"
#include "tests/unit/database/database_fixture.h"

namespace koru::test {

struct DatabaseSession : EditorSession {
  DatabaseFixture db;

  // Gives sequence `slot` (made when needed) its residues, name and type; sequence 1 is current.
  void put(int slot, const std::string& text, const std::string& name, uint8_t type = 'N') {
    setResidues(slot, text);
    sequence(slot).name = name;
    sequence(slot).type = type;
  }
  // Makes sequence `slot` the current one.
  void select(int slot) {
    while (editor.state.currentSequence < slot) press({Down});
  }
  // The residues of every sequence, in slot order, joined by commas.
  std::string workspace() const {
    std::string text;
    for (int slot = 1; slot <= editor.table.count; ++slot)
      text += (slot > 1 ? "," : "") + residues(slot);
    return text;
  }
  // GET of `name` from this session's database, the first of the run.
  void get(const std::string& name) { press({CtrlF9, db.base(), Enter, name, Enter}); }
  // PUT of the current sequence to this session's database, the first of the run.
  void putCurrent() { press({CtrlF10, db.base(), Enter}); }
};

// Whether screen row `row` begins with `text`.
inline ::testing::AssertionResult rowBegins(const EditorSession& session, int row,
                                            const std::string& text) {
  const std::string actual = session.row(row);
  if (actual.compare(0, text.size(), text) == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "row " << row << " is \"" << actual << "\"";
}

// A key pressed while a message shows: it ends the wait and is consumed.
inline const Keys EndMessage = " ";

}  // namespace koru::test
