#include "tests/support/session.h"

#include "app/key_loop.h"
#include "app/startup.h"
#include "editor/screen.h"
#include "ops/sequences.h"

namespace koru::test {

EditorSession::EditorSession(std::vector<std::string> arguments, bool start, WorkspaceLimits limits)
    : editor(keyboard, clock, system, limits) {
  editor.arguments = std::move(arguments);
  if (start) startEditor(editor, "/nonexistent/koru");
}

void EditorSession::queue(std::initializer_list<Keys> keys) {
  for (const Keys& k : keys) keyboard.pushText(k.bytes);
}

void EditorSession::press(std::initializer_list<Keys> keys) {
  queue(keys);
  while (!keyboard.empty() && !editor.state.quitRequested) processKey(editor, keyboard.readKey());
}

std::string EditorSession::screen() const {
  std::string text;
  for (int r = 1; r <= ScreenRows; ++r) {
    text += row(r);
    if (r < ScreenRows) text += '\n';
  }
  return text;
}

std::string EditorSession::residues(int slot) const {
  const SequenceRecord& record = editor.table[slot];
  return std::string(reinterpret_cast<const char*>(&record.residues[1]),
                     static_cast<std::size_t>(record.length - 1));
}

std::string EditorSession::rowNotShowingItsResidues() const {
  const EditorState& s = editor.state;
  for (int slot = 1; slot <= editor.table.count; ++slot)
    for (int line = 1; line <= s.layout.linesPerScreen; ++line) {
      std::string residues;
      for (int c = 1; c <= 60; ++c) {
        const int position = s.windowStart + 60 * (line - 1) + c;
        residues += static_cast<char>(residueAt(editor.table[slot], position));
      }
      if (row(editor.state.layout.sequenceRow(slot, line)).substr(ResidueColumn, 60) != residues)
        return "sequence " + std::to_string(slot) + ", line " + std::to_string(line);
    }
  return "";
}

void EditorSession::setResidues(int slot, const std::string& text) {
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

}  // namespace koru::test
