/*
 * Runs an editor from a queue of scripted keys and turns its state back into plain text for a test
 * to compare. The constructor settles limits and arguments before startup; press() then queues
 * keys and hands them to the key loop one by one. setResidues() and fillWorkspace() bypass the
 * keys and write the sequence table directly, so both end by putting the cursor on sequence 1 and
 * redrawing.
 */
#include "tests/support/session.h"

#include <memory>

#include "app/key_loop.h"
#include "app/startup.h"
#include "editor/command_line.h"
#include "editor/screen.h"
#include "files/workspace_image.h"
#include "ops/sequences.h"

namespace koru::test {

namespace {

// Option w brings its own limits, unless the test sets others.
WorkspaceLimits limitsFor(const std::vector<std::string>& arguments, WorkspaceLimits limits) {
  // Limits count as unset when both fields equal the defaults, so a test that passes exactly the
  // default values with option w still gets WholeTerminalLimits.
  const bool defaults =
      limits.sequences == WorkspaceLimits().sequences && limits.length == WorkspaceLimits().length;
  return defaults && firstArgumentHasOption(arguments, 'w') ? WholeTerminalLimits : limits;
}

}  // namespace

EditorSession::EditorSession(std::vector<std::string> arguments, bool start, WorkspaceLimits limits)
    : editor(keyboard, clock, system, limitsFor(arguments, limits)) {
  // Read before the next line moves `arguments` away; limitsFor() in the initializer list also
  // needs them intact.
  editor.wholeTerminal = firstArgumentHasOption(arguments, 'w');
  editor.arguments = std::move(arguments);
  if (start) {
    startEditor(editor, "/nonexistent/koru");
    // Tests change the workspace without keys: the image of its start is taken now, as the first
    // key would take it.
    takeKeptWorkspace(editor);
  }
}

void EditorSession::queue(std::initializer_list<Keys> keys) {
  for (const Keys& k : keys) keyboard.pushText(k.bytes);
}

// A quit request ends the loop even when keys remain; they stay in the queue, and a later press()
// runs none while the request stands.
void EditorSession::press(std::initializer_list<Keys> keys) {
  queue(keys);
  while (!keyboard.empty() && !editor.state.quitRequested) processKey(editor, readLoopKey(editor));
}

std::string EditorSession::screen() const {
  std::string text;
  for (int r = 1; r <= editor.console.rows(); ++r) {
    text += row(r);
    if (r < editor.console.rows()) text += '\n';
  }
  return text;
}

// Residues are numbered from 1 and `length` is one more than their count: "ACG" has length 4, and
// an empty sequence has length 1.
std::string EditorSession::residues(int slot) const {
  const SequenceRecord& record = editor.table[slot];
  return std::string(reinterpret_cast<const char*>(&record.residues[1]),
                     static_cast<std::size_t>(record.length - 1));
}

std::string EditorSession::rowNotShowingItsResidues() const {
  const EditorState& s = editor.state;
  const ScreenLayout& layout = s.layout;
  const int width = layout.residuesPerLine;
  for (int slot = layout.firstShown; slot <= layout.lastShown(); ++slot)
    for (int line = 1; line <= layout.linesPerScreen; ++line) {
      std::string residues;
      for (int c = 1; c <= width; ++c) {
        const int position = s.windowStart + width * (line - 1) + c;
        residues += static_cast<char>(residueAt(editor.table[slot], position));
      }
      const std::string shown = row(layout.sequenceRow(slot, line));
      if (shown.substr(static_cast<std::size_t>(layout.residueColumn),
                       static_cast<std::size_t>(width)) != residues)
        return "sequence " + std::to_string(slot) + ", line " + std::to_string(line);
    }
  return "";
}

void EditorSession::setResidues(int slot, const std::string& text) {
  // Making the last sequence current puts each new one at the end, so slots already in use keep
  // their numbers.
  while (editor.table.count < slot) {
    editor.state.currentSequence = editor.table.count;
    createSequence(editor, CreatePlacement::AfterCurrent);
  }
  SequenceRecord& record = editor.table[slot];
  setLength(record, static_cast<int>(text.size()) + 1);
  for (std::size_t i = 0; i < text.size(); ++i)
    record.residues[i + 1] = static_cast<uint8_t>(text[i]);
  editor.state.currentSequence = 1;
  redrawAll(editor, RedrawMode::Reset);
}

void EditorSession::fillWorkspace(int count, int length) {
  SequenceTable& table = editor.table;
  table.makeRoom(count);
  for (int slot = 1; slot <= count; ++slot) {
    auto record = std::make_unique<SequenceRecord>();
    record->name = "S" + std::to_string(slot);
    setLength(*record, length + 1);
    // Sequence 1 begins GTAC and sequence 2 TACG, so neighbouring sequences differ at every
    // position.
    for (int p = 1; p <= length; ++p)
      record->residues[static_cast<std::size_t>(p)] = "ACGT"[(p + slot) % 4];
    table.slots[static_cast<std::size_t>(slot)] = std::move(record);
  }
  table.count = count;
  editor.state.currentSequence = 1;
  redrawAll(editor, RedrawMode::Reset);
}

}  // namespace koru::test
