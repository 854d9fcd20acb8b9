#pragma once
// The file manager window.

#include "editor/editor.h"

namespace koru {

void runFiler(Editor& editor);  // Alt-F, Shift-F3

}  // namespace koru
