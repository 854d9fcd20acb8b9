// The common front end of INPUT and GET.
#include <string>

#include "database/database_commands.h"
#include "editor/dialogue.h"
#include "editor/screen.h"
#include "files/files_commands.h"
#include "files/text_input.h"

namespace koru {

void addSequence(Editor& editor, SequenceSource source) {
  EditorState& state = editor.state;
  if (editor.table.count >= editor.limits.sequences) {
    showMessage(editor, "Only " + std::to_string(editor.limits.sequences) + " sequences allowed.");
    return;
  }
  const int windowStart = state.windowStart;
  state.windowStart = 0;
  state.inputCancelled = true;
  std::string note;  // shown once the new sequences are on the screen
  if (source == SequenceSource::TextFile) {
    note = inputSequence(editor);
  } else {
    getSequence(editor);
  }
  if (state.inputCancelled) {
    state.windowStart = windowStart;
  } else {
    redrawAll(editor, RedrawMode::Relayout);
  }
  if (note.empty()) {
    showStatus(editor);
  } else {
    showMessageUntilKey(editor, note);
  }
}

}  // namespace koru
