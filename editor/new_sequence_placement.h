#pragma once
// Where sequences read by INPUT or fetched by GET go in the workspace.

#include <memory>
#include <string_view>
#include <vector>

#include "editor/editor.h"

namespace koru {

// Puts `records` into the workspace as new sequences, in their order, and makes the first of them
// the current one:
//  - a workspace of one empty sequence: they replace it, without a question;
//  - the current sequence is the last one: `question` is asked on the prompt line ('>' on row 2,
//    one key, upper-cased); A appends them after it, I inserts them in front of it, any other key
//    (both bytes of a two-byte key are read) drops them;
//  - otherwise they go in front of the current sequence, without a question.
// The sequences from the chosen slot on move down to make room. Clears state.inputCancelled when
// the records were placed; returns whether they were. The caller redraws (addSequence does).
// Needs room: when they do not all fit beside the existing sequences, they are dropped.
bool placeNewSequences(Editor& editor, std::vector<std::unique_ptr<SequenceRecord>> records,
                       std::string_view question);
// The same for one record.
bool placeNewSequence(Editor& editor, std::unique_ptr<SequenceRecord> record,
                      std::string_view question);

// Puts `records` into the slots from `slot` on, in their order, moving the sequences there down,
// and raises the count; a lone empty sequence gives way to them, and they go to slot 1 then.
// Returns the slot of the first. The caller has checked that they fit.
int insertSequences(SequenceTable& table, int slot,
                    std::vector<std::unique_ptr<SequenceRecord>> records);

// Whether the workspace holds nothing but one empty sequence (its end marker alone).
bool isLoneEmptySequence(const SequenceTable& table);
// How many new sequences the workspace takes: a lone empty sequence makes way for them.
int roomForNewSequences(const SequenceTable& table);

}  // namespace koru
