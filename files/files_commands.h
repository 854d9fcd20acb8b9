#pragma once
// Workspace files: SAVE and RESTORE; INPUT and OUTPUT of plain text; the front end of INPUT and
// GET; WRITE ALIGNMENT.

#include "editor/editor.h"

namespace koru {

enum class SequenceSource { TextFile, Database };

void saveWorkspace(Editor& editor);                       // Alt-S, Shift-F10
void restoreWorkspace(Editor& editor);                    // Alt-R, Shift-F9
void addSequence(Editor& editor, SequenceSource source);  // Alt-I, Alt-F9 / Ctrl-F9
void outputSequence(Editor& editor);                      // Alt-O, Alt-F10
void writeAlignmentFile(Editor& editor);                  // Alt-X

}  // namespace koru
