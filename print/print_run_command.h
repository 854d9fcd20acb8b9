#pragma once
// GO of the PRINT-OUT WINDOW: the print run on the editor, its destination and its keyboard.

#include "editor/editor.h"
#include "print/print_run.h"

namespace koru {

// Prints the workspace to printSettings.destination inside the printing window. A key pressed
// during the run ends it after the current pass and stays waiting. True when the run completed,
// an interrupted run included; false when the destination could not be opened or written.
bool printOut(Editor& editor);

// The printable bytes, and the residues counted for each type under the current genetic code.
PrintCharacterClasses printCharacterClasses(Editor& editor);

}  // namespace koru
