#pragma once
// The print-out window and the help viewer.

#include "editor/editor.h"

namespace koru {

enum class HelpMode { Edit, Print };

void openPrintWindow(Editor& editor);          // Alt-P, Shift-F7
void showHelp(Editor& editor, HelpMode mode);  // F3, Alt-H (Edit)

}  // namespace koru
