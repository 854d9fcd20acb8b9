#pragma once
// Cursor movements over lines, pages and sequences, and locating a position.

#include "editor/editor.h"

namespace koru {

void cursorRight(Editor& editor);
void cursorLeft(Editor& editor);
void cursorUp(Editor& editor);
void cursorDown(Editor& editor);
void lineStart(Editor& editor);
void lineEnd(Editor& editor);
void tenRight(Editor& editor);
void tenLeft(Editor& editor);
void pageUp(Editor& editor);
void pageDown(Editor& editor);
void firstPage(Editor& editor);
void lastPage(Editor& editor);
void windowTop(Editor& editor);
void windowBottom(Editor& editor);
void sequenceEnd(Editor& editor);

// Sets page, window and cursor cell for position p of the current sequence; draws nothing.
void locatePosition(Editor& editor, int position);
// Puts the cursor on position p of the current sequence, turning the page when needed.
void goToPosition(Editor& editor, int position);

}  // namespace koru
