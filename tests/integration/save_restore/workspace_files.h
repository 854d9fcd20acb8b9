#pragma once
// What the SAVE and RESTORE tests share: a directory of their own, the workspace as a value to
// compare before and after a command, save files, and a write that fails.

#include <cstdint>
#include <string>
#include <vector>

#include "savefile/save_file.h"
#include "tests/support/session.h"
#include "tests/support/temp_dir.h"
#include "tests/unit/savefile/file_size_limit.h"
#include "tests/unit/savefile/save_files.h"

namespace koru::test {

// Everything a command could change: every field of every sequence, the cursor and window, and
// the screen.
struct WorkspaceSnapshot {
  explicit WorkspaceSnapshot(const EditorSession& session) {
    const Editor& editor = session.editor;
    for (int slot = 1; slot <= editor.table.count; ++slot) records.push_back(editor.table[slot]);
    currentSequence = editor.state.currentSequence;
    cursorRow = editor.state.cursorRow;
    cursorColumn = editor.state.cursorColumn;
    windowStart = editor.state.windowStart;
    linesPerScreen = editor.state.layout.linesPerScreen;
    screen = session.screen();
  }
  std::vector<SequenceRecord> records;
  int currentSequence, cursorRow, cursorColumn, windowStart, linesPerScreen;
  std::string screen;
};

inline bool sameRecord(const SequenceRecord& a, const SequenceRecord& b) {
  return a.length == b.length && a.residues == b.residues && a.name == b.name &&
         a.runningNumber == b.runningNumber && a.startNumber == b.startNumber && a.type == b.type &&
         a.numberingOff == b.numberingOff && a.reversed == b.reversed;
}

inline ::testing::AssertionResult sameWorkspace(const WorkspaceSnapshot& a,
                                                const WorkspaceSnapshot& b) {
  if (a.records.size() != b.records.size())
    return ::testing::AssertionFailure()
           << a.records.size() << " sequences, then " << b.records.size();
  for (std::size_t i = 0; i < a.records.size(); ++i)
    if (!sameRecord(a.records[i], b.records[i]))
      return ::testing::AssertionFailure() << "sequence " << i + 1 << " differs";
  if (a.currentSequence != b.currentSequence || a.cursorRow != b.cursorRow ||
      a.cursorColumn != b.cursorColumn || a.windowStart != b.windowStart ||
      a.linesPerScreen != b.linesPerScreen)
    return ::testing::AssertionFailure() << "the cursor, window or layout moved";
  if (a.screen != b.screen)
    return ::testing::AssertionFailure() << "the screen differs:\n" << b.screen;
  return ::testing::AssertionSuccess();
}

// A save file of these records as text, for TempDir::write.
inline std::string saveFileText(const std::vector<SequenceRecord>& records) {
  const std::vector<uint8_t> bytes = saveFileOf(records);
  return {bytes.begin(), bytes.end()};
}

}  // namespace koru::test
