#pragma once
// A paste from the terminal into the current sequence: one edit, as typing its residues would be.

#include <string_view>

#include "editor/editor.h"

namespace koru {

// The residue characters of `text` (what INPUT takes from a file: no line ends, tabs or other
// control codes, no '[' or ']', nothing from 253 up) go in at the cursor as typed in the entry
// mode: inserted in INSERT, over the residues in TYPEOVER, only the gap characters in PROTECT.
// A paste that does not fit whole changes nothing: in INSERT and PROTECT the message of a
// sequence at its limit, in TYPEOVER (which never lengthens) INPUT Inhibited. The cursor ends
// after the pasted residues. Returns whether the sequence changed.
bool pasteResidues(Editor& editor, std::string_view text);

}  // namespace koru
