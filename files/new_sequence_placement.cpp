/*
 * Moves a new record into the slot table, which counts from 1, and makes it current. Room is
 * checked before the user is asked, and every false return leaves the table as it was.
 */
#include "files/new_sequence_placement.h"

#include <utility>

#include "editor/dialogue.h"

namespace koru {

namespace {

bool isLoneEmptySequence(const SequenceTable& table) {
  // An empty sequence has length 1, not 0.
  return table.count == 1 && table[1].length == 1;
}

// The slot the record goes to, or 0 when the user declined it.
int chooseSlot(Editor& editor, std::string_view question) {
  const int current = editor.state.currentSequence;
  const int count = editor.table.count;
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

bool placeNewSequence(Editor& editor, std::unique_ptr<SequenceRecord> record,
                      std::string_view question) {
  SequenceTable& table = editor.table;
  int slot = 1;
  if (isLoneEmptySequence(table)) {
    table.slots[1] = std::move(record);
  } else {
    if (table.count >= MaxSequences) return false;
    slot = chooseSlot(editor, question);
    if (slot == 0) return false;
    // Goes from the end down so that no record is overwritten: with count 3 and slot 2, 3 moves to
    // 4, then 2 to 3. Appending moves nothing.
    for (int s = table.count; s >= slot; --s) table.slots[s + 1] = std::move(table.slots[s]);
    table.slots[slot] = std::move(record);
    ++table.count;
  }
  editor.state.currentSequence = slot;
  editor.state.inputCancelled = false;
  return true;
}

}  // namespace koru
