#pragma once
// Typing in the entry modes and the in-line edits of the current sequence.

#include <cstdint>

#include "editor/editor.h"

namespace koru {

bool isGapCharacter(uint8_t c);
bool isTypeableCharacter(uint8_t c);
bool isNucleotideLetter(uint8_t c);

// Moves residues from .. to by `distance` places (positive: towards higher positions).
void moveResidues(SequenceRecord& record, int from, int to, int distance);
// Whether typing inserts: in INSERT mode and in PROTECT mode.
bool inserting(const EditorState& s);
void warnAtMaximumLength(Editor& editor);

void toggleInsertMode(Editor& editor);   // Ins
void toggleProtectMode(Editor& editor);  // Enter
void typeCharacter(Editor& editor, uint8_t c);
void deleteAtCursor(Editor& editor);  // Del
void backspace(Editor& editor);
void tenGaps(Editor& editor);                // Tab
void sixtyGaps(Editor& editor);              // Shift-Tab
void deleteToLineEnd(Editor& editor);        // Ctrl-Y
void cutAtCursor(Editor& editor);            // Ctrl-Z
void extendToCursor(Editor& editor);         // Ctrl-E, Alt-E
void advanceToCursor(Editor& editor);        // Ctrl-A, Alt-A
void slideRight(Editor& editor);             // ]
void slideLeft(Editor& editor);              // [
void removeSpacesToMarker(Editor& editor);   // F2
void removeDigitsAndSpaces(Editor& editor);  // Alt-F2
void capitalsToEnd(Editor& editor);          // Ctrl-F5
void smallLettersToEnd(Editor& editor);      // Ctrl-F6
void reverseSequence(Editor& editor);        // Alt-F5
void toggleOrientation(Editor& editor);      // Shift-F5

// Drops the spaces from position `from` of `record` up to the next segment marker or the end:
// before a marker they are put back just in front of it, at the end the sequence shrinks.
// Draws nothing.
void closeGaps(SequenceRecord& record, int from);

}  // namespace koru
