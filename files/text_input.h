#pragma once
// INPUT: a plain text file becomes a new sequence; an alignment file, one sequence a record.

#include <string>
#include <string_view>

#include "editor/editor.h"

namespace koru {

// The text-file source of addSequence: asks for the file, reads it and places the new sequences;
// clears state.inputCancelled only when sequences were added. Returns the message to show once
// they are on the screen (what of an alignment was left out), or nothing.
std::string inputSequence(Editor& editor);

// Puts the residues of a plain text file into `record`, a fresh record: every typeable character,
// at most `lengthLimit` of them, the lines joined.
void readTextSequence(std::string_view bytes, int lengthLimit, SequenceRecord& record);

}  // namespace koru
