#pragma once
// PUT into the output database (GET comes through addSequence).

#include "editor/editor.h"

namespace koru {

void putSequences(Editor& editor, int mode);  // 1: the current sequence (Ctrl-F10), 2: all (Ctrl-F1)

}  // namespace koru
