#pragma once
// Where a sequence read by INPUT or fetched by GET goes in the workspace.

#include <memory>
#include <string_view>

#include "editor/editor.h"

namespace koru {

// Puts `record` into the workspace as a new sequence and makes it the current one:
//  - a workspace of one empty sequence: the record replaces it, without a question;
//  - the current sequence is the last one: `question` is asked on the prompt line ('>' on row 2,
//    one key, upper-cased); A appends the record after it, I inserts it in front of it, any
//    other key (both bytes of a two-byte key are read) drops the record;
//  - otherwise the record goes in front of the current sequence, without a question.
// The sequences from the chosen slot on move one slot down. Clears state.inputCancelled when the
// record was placed; returns whether it was. The caller redraws (addSequence does).
// Needs room: with MaxSequences sequences the record is dropped.
bool placeNewSequence(Editor& editor, std::unique_ptr<SequenceRecord> record,
                      std::string_view question);

}  // namespace koru
