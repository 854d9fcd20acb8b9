#pragma once
// A fresh editor on the virtual console, driven by key scripts.
//
//   EditorSession session;                 // started as `koru e`: no banner, one empty sequence
//   session.press({"ACGT", Left, Del});    // runs the keys through the key loop
//   EXPECT_EQ(session.residues(1), "ACG");
//   EXPECT_EQ(session.row(25).substr(0, 8), " INSERT ");
//
// press() hands keys to the key loop until the script is used up; a command that waits for a key
// the script does not hold fails the test (ScriptExhausted), it never hangs.

#include <initializer_list>
#include <string>
#include <vector>

#include "editor/editor.h"
#include "platform/script_keyboard.h"
#include "platform/system_resources.h"
#include "tests/support/keys.h"

namespace koru::test {

struct EditorSession {
  explicit EditorSession(std::vector<std::string> arguments = {"e"}, bool start = true,
                         WorkspaceLimits limits = WorkspaceLimits());

  ScriptClock clock;
  ScriptKeyboard keyboard{&clock};
  FixedSystemResources system;
  Editor editor;

  // Queues the keys and runs them through the key loop until the queue is empty.
  void press(std::initializer_list<Keys> keys);
  // Only queues them (for a command called directly that reads its answers).
  void queue(std::initializer_list<Keys> keys);

  // Screen row r (1 to 25) as code page 437 bytes, 80 of them.
  std::string row(int r) const { return editor.console.rowText(r); }
  std::string screen() const;  // all 25 rows joined by '\n'
  SequenceRecord& sequence(int slot) { return editor.table[slot]; }
  // Residues 1 .. length - 1 of a sequence.
  std::string residues(int slot) const;
  // "sequence S, line L" for the first residue row of the window whose glyphs are not its
  // sequence's residues there; "" when every row shows them.
  std::string rowNotShowingItsResidues() const;
  // Replaces the residues of a sequence (creating sequences up to `slot` when needed) and redraws.
  void setResidues(int slot, const std::string& residues);
  // The workspace becomes `count` sequences named S1, S2, ... of `length` residues that tell them
  // and their positions apart ("ACGT"[(position + slot) % 4]); the cursor on sequence 1.
  void fillWorkspace(int count, int length);
};

}  // namespace koru::test
