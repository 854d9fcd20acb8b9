#pragma once
// Between the records of an alignment file and the workspace's sequences.

#include "alignment/alignment.h"
#include "savefile/sequence_record.h"

namespace koru::alignment {

// A workspace sequence of the record: its name cut to the 64 characters a name holds (an empty
// name is the blank a new sequence has), its residues with each gap as the blank gap and the end
// marker after them, type N when every letter is a nucleotide letter (with U and the ambiguity
// codes, either case) and P otherwise; the rest as a new sequence has it.
SequenceRecord importRecord(const Record& record);

// The record of a workspace sequence: every gap (blank, '-', '=', '.', the segment marker) as
// '-', nothing of the end marker and the fill after it.
Record exportRecord(const SequenceRecord& sequence);

// Turns every character the workspace takes for a gap into '-', as a trip through the workspace
// would, without its limits: for a record going from one alignment format to another.
void gapsAsInTheWorkspace(Record& record);

}  // namespace koru::alignment
