#pragma once
// The sequence database commands: PUT, and GET as a source of addSequence.

#include "editor/editor.h"

namespace koru {

void putSequences(Editor& editor,
                  int mode);  // 1: the current sequence (Ctrl-F10), 2: all (Ctrl-F1)
// The Database source of addSequence: clears state.inputCancelled when it added a sequence.
void getSequence(Editor& editor);

}  // namespace koru
