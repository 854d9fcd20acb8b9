#pragma once
// The key loop: wait for a key, take the undo copy, hand the key on, bring the status line up to
// date.

#include <cstdint>

#include "editor/editor.h"

namespace koru {

// Runs until quitRequested.
void keyLoop(Editor& editor);
// Waits for the loop's next key; meanwhile the screen takes the terminal's new size (option w).
uint8_t readLoopKey(Editor& editor);
// Handles one key that has just been read (a 0 reads its scan code next), as the loop does.
void processKey(Editor& editor, uint8_t key);
void undoLastChange(Editor& editor);  // Ctrl-U

}  // namespace koru
