#pragma once
// The PRINT-OUT WINDOW: the settings shown in a framed window over the upper half of the screen,
// and the options that change them. openPrintWindow (print/print_commands.h) runs it.

#include "editor/editor.h"

namespace koru {

// The framed window from row 1 to `bottom`, cleared inside.
void drawPrintWindowFrame(Editor& editor, int bottom);
// The eleven rows of settings inside the frame.
void drawPrintSettings(Editor& editor);

// The options, by their letters.
void enterLineLength(Editor& editor);    // L
void enterLeftMargin(Editor& editor);    // M
void enterTopMargin(Editor& editor);     // O
void enterPageLength(Editor& editor);    // P
void enterGroupSpacing(Editor& editor);  // V
void enterNameWidth(Editor& editor);     // N
void enterTitle(Editor& editor);         // T
void suppressNumbering(Editor& editor);  // U
void enterDestination(Editor& editor);   // D
void printerCommands(Editor& editor);    // C

}  // namespace koru
