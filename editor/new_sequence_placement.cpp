/*
 * Picks a slot for new records, shifts the sequences from there on and takes ownership of the
 * records. Room is checked before the question is asked, and a refusal at either point leaves the
 * table as it was, the records being destroyed with the vector passed by value.
 */
#include "editor/new_sequence_placement.h"

#include <utility>

#include "editor/dialogue.h"

namespace koru {

namespace {

// The slot the records go to, or 0 when the user declined them.
int chooseSlot(Editor& editor, std::string_view question) {
  const int current = editor.state.currentSequence;
  const int count = editor.table.count;
  // Inserting in front of the current sequence can never append, so only the last one needs the
  // question.
  if (current != count) return current;
  openPrompt(editor);
  editor.console.write(question);
  openAnswerRow(editor);
  switch (readAnswerLetter(editor)) {
    case 'A':
      return count + 1;
    case 'I':
      return current;
    default:
      return 0;
  }
}

}  // namespace

bool isLoneEmptySequence(const SequenceTable& table) {
  return table.count == 1 && table[1].length == 1;
}

int roomForNewSequences(const SequenceTable& table) {
  // A lone empty sequence counts as free space because insertSequences removes it.
  return isLoneEmptySequence(table) ? table.capacity() : table.capacity() - table.count;
}

bool placeNewSequences(Editor& editor, std::vector<std::unique_ptr<SequenceRecord>> records,
                       std::string_view question) {
  SequenceTable& table = editor.table;
  const int added = static_cast<int>(records.size());
  if (added == 0 || added > roomForNewSequences(table)) return false;
  int slot = 1;
  if (!isLoneEmptySequence(table)) {
    slot = chooseSlot(editor, question);
    if (slot == 0) return false;
  }
  editor.state.currentSequence = insertSequences(table, slot, std::move(records));
  editor.state.inputCancelled = false;
  return true;
}

int insertSequences(SequenceTable& table, int slot,
                    std::vector<std::unique_ptr<SequenceRecord>> records) {
  if (isLoneEmptySequence(table)) {
    table.slots[1].reset();
    table.count = 0;
    slot = 1;
  }
  const int added = static_cast<int>(records.size());
  table.makeRoom(table.count + added);
  // Runs from the top down so that no pointer is overwritten before it has moved: with count 3,
  // slot 2 and two records, 3 goes to 5 and 2 to 4, freeing 2 and 3. For an append, slot is count
  // + 1 and nothing moves.
  for (int s = table.count; s >= slot; --s) table.slots[s + added] = std::move(table.slots[s]);
  for (int i = 0; i < added; ++i) table.slots[slot + i] = std::move(records[i]);
  table.count += added;
  return slot;
}

bool placeNewSequence(Editor& editor, std::unique_ptr<SequenceRecord> record,
                      std::string_view question) {
  std::vector<std::unique_ptr<SequenceRecord>> records;
  records.push_back(std::move(record));
  return placeNewSequences(editor, std::move(records), question);
}

}  // namespace koru
