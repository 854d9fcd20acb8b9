#pragma once
// Start-up and exit of the editor.

#include <string>
#include <vector>

#include "editor/editor.h"

namespace koru {

bool hasOption(const Editor& editor, char letter);
// Sets every initial value, sizes memory, picks the colours, shows the banner (unless the first
// argument holds e) and builds the first empty sequence. False when memory does not hold even one
// sequence: the three-line stop has been written to the console.
bool startEditor(Editor& editor, const std::string& programPath);
// Releases every sequence; the directory and terminal are the caller's.
void finishEditor(Editor& editor);

}  // namespace koru
