#pragma once
// Between the records of an alignment file and the workspace's sequences. Names in files are
// UTF-8, the workspace's are codes of the screen's character set (code page 437).

#include <cstddef>
#include <memory>
#include <string>

#include "alignment/alignment.h"
#include "savefile/sequence_record.h"

namespace koru::alignment {

// What an import changed that the file does not show, for the line that says so.
struct ImportNotes {
  std::size_t namesCut = 0;             // to the characters a name holds, by the reader or here
  std::size_t namesUnshown = 0;         // with characters the screen has not, shown as '?'
  std::size_t sequencesWithEquals = 0;  // whose '=' the workspace takes for a gap
};

// A workspace sequence of the record: its name in codes, cut to the 64 a name holds (an empty
// name is the blank a new sequence has), its first `lengthLimit` residues (the workspace's limit)
// with each gap as the blank gap and the end marker after them, type N when every letter is a
// nucleotide letter (with U and the ambiguity codes, either case) and P otherwise; the rest as a
// new sequence has it. What it changed is added to `notes`.
SequenceRecord importRecord(const Record& record, ImportNotes& notes,
                            std::size_t lengthLimit = MaxLength);
// Every record so, in order, each record's residues let go once it is a sequence; many megabytes
// of them in pieces at once, one a processor.
std::vector<std::unique_ptr<SequenceRecord>> importRecords(std::vector<Record>& records,
                                                           ImportNotes& notes,
                                                           std::size_t lengthLimit);
SequenceRecord importRecord(const Record& record);

// The notes as one line ("2 names were cut to 64 characters"); empty when there are none.
std::string describeNotes(const ImportNotes& notes);

// The record of a workspace sequence: its name in UTF-8, every gap (blank, '-', '=', '.', the
// segment marker) as '-', nothing of the end marker and the fill after it.
Record exportRecord(const SequenceRecord& sequence);

// Turns every character the workspace takes for a gap into '-', as a trip through the workspace
// would, without its limits: for a record going from one alignment format to another.
void gapsAsInTheWorkspace(Record& record);

}  // namespace koru::alignment
