#pragma once
// READ and SAVE of the PRINT-OUT WINDOW: the settings from and to a driver file.

#include "editor/editor.h"

namespace koru {

void readDriverFileOption(Editor& editor);  // R
void saveDriverFileOption(Editor& editor);  // S

}  // namespace koru
