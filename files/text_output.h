#pragma once
// OUTPUT: the residues of a sequence as lines of plain text.

#include <string>

#include "savefile/sequence_record.h"

namespace koru {

// Residues 1 to length - 1 as stored, `lineLength` to a line (the last line holds the rest), each
// line ended by CR LF; an empty sequence gives one empty line. A line length below 1 counts as 1.
std::string formatTextSequence(const SequenceRecord& record, int lineLength);

}  // namespace koru
