#pragma once
// INPUT: a plain text file becomes a new sequence.

#include "editor/editor.h"
#include "files/text_file_reader.h"

namespace koru {

// The text-file source of addSequence: asks for the file, reads it and places the new sequence;
// clears state.inputCancelled only when a sequence was added.
void inputSequence(Editor& editor);

// Reads the residues of `file` into `record`, a fresh record: every typeable character up to the
// end of the file or the first Ctrl-Z, at most MaxLength of them, the lines joined. False when
// reading fails; the record is then of no use.
bool readTextSequence(TextFileReader& file, SequenceRecord& record);

}  // namespace koru
