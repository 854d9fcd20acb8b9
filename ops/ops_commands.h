#pragma once
// The sequence operations bound to keys in the dispatcher.

#include <string>
#include <string_view>

#include "editor/editor.h"

namespace koru {

enum class MatchKind { MatchLine, DifferenceLine };

void blockCommand(Editor& editor);                    // F7, and RET while COPY TO is on
void findText(Editor& editor);                        // F8
void replaceCharacter(Editor& editor);                // F9
void spaceOut(Editor& editor, int n);                 // F1 (n = 3), Alt-F1
void translateSequence(Editor& editor);               // F4
void complementSequence(Editor& editor);              // F5
void matchSequences(Editor& editor, MatchKind kind);  // F6, Shift-F6
void moveSequence(Editor& editor);                    // Alt-M, Shift-F8
void joinSequences(Editor& editor);                   // Alt-F7

// Asks for a sequence number on the prompt line: the number, or 0 when the answer is empty.
// A number outside 1 .. count shows `outOfRange` and asks again. (MOVE and JOIN.)
int askSequenceNumber(Editor& editor, const std::string& question, std::string_view outOfRange);

}  // namespace koru
