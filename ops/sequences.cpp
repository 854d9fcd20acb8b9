/*
 * Adds, removes and edits records in the sequence table, whose slots count from 1 and are kept
 * without holes up to table.count. Creating and deleting shift the records between slots and then
 * set the current sequence number to match. The edits of type, name and starting number change the
 * current record in place, after a prompt and with input on the cursor's row. Name and number
 * share the field helpers, which narrow the output window to one row and widen it again at the
 * end.
 */
#include "ops/sequences.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "editor/dialogue.h"
#include "editor/keys.h"
#include "editor/screen.h"
#include "savefile/real6.h"

namespace koru {

namespace {

constexpr uint8_t TypeCycle[] = {'N', 'P', 'T', 'A'};

// A type outside the cycle counts as N, so stepping forward from it gives P.
int cycleIndex(uint8_t type) {
  for (int i = 0; i < 4; ++i)
    if (TypeCycle[i] == type) return i;
  return 0;
}

// Accepts what a user types as a real number: leading blanks, then digits with an optional sign,
// point and exponent.
bool parseReal(std::string text, double& value) {
  // With nothing but blanks the search gives npos, and the erase then empties the string.
  text.erase(0, text.find_first_not_of(' '));
  // This keeps out forms that strtod itself would take, such as "inf", "nan" and hexadecimal.
  if (text.empty() || text.find_first_not_of("0123456789+-.eE") != std::string::npos) return false;
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  // The whole text must be used up: "1-2" stops after the 1 and is refused. "1e999" overflows to
  // infinity and is refused too.
  return end == text.c_str() + text.size() && std::isfinite(value);
}

// After rename and renumber: the field row cleared, then the sequence, labels and status rows.
void finishFieldEdit(Editor& editor) {
  Console& console = editor.console;
  statusColours(editor);
  // The window is still the one-row field, so only that row is cleared. Widening it first would
  // blank the whole screen.
  console.clearWindow();
  console.setFullWindow();
  if (editor.state.fullRedrawOption) {
    redrawAll(editor, RedrawMode::Keep);
  } else {
    drawSequence(editor, editor.state.currentSequence);
    drawLabels(editor);
    showStatus(editor);
  }
}

// A one-line input field on the cursor's row, cleared in field colours; it is the output window.
void openFieldOnCursorRow(Editor& editor, int left, int right) {
  editor.console.setWindow(left, editor.state.cursorRow, right, editor.state.cursorRow);
  fieldColours(editor);
  editor.console.clearWindow();
}

}  // namespace

void releaseAllSequences(Editor& editor) {
  for (auto& slot : editor.table.slots) slot.reset();
  editor.table.count = 0;
  editor.state.lengthBound = 0;
}

bool createSequence(Editor& editor, CreatePlacement placement) {
  SequenceTable& table = editor.table;
  EditorState& s = editor.state;
  // Both refusals come before the table is touched, so a false result leaves it unchanged.
  if (table.count >= editor.limits.sequences) {
    showMessage(editor, "Only " + std::to_string(editor.limits.sequences) + " sequences allowed.");
    return false;
  }
  if (!enoughMemory(editor, 1)) {
    showMessage(editor, "There's not enough memory to hold another sequence.");
    return false;
  }
  int slot = 0;
  if (placement == CreatePlacement::AfterCurrent) {
    slot = s.currentSequence + 1;
  } else if (table.count == 0) {
    slot = 1;
  } else if (s.currentSequence < table.count || placement == CreatePlacement::AtCurrent) {
    // The new record takes the current slot and pushes the current sequence down by one.
    slot = s.currentSequence;
  } else {
    openPrompt(editor);
    editor.console.write(
        "CREATE  ...   Insert or Append?     I inserts, A appends  anything else ignores");
    openAnswerRow(editor);
    const uint8_t answer = readAnswerLetter(editor);
    if (answer == 'I') {
      slot = table.count;
    } else if (answer == 'A') {
      slot = table.count + 1;
    } else {
      showStatus(editor);
      return false;
    }
  }
  ++table.count;
  table.makeRoom(table.count);
  computeLayout(editor);
  // Goes from the back so that each record moves into a slot already vacated. With a new count of
  // 4 and slot 2, 3 goes to 4 and 2 to 3. The other direction would overwrite records.
  for (int i = table.count; i > slot; --i) table.slots[i] = std::move(table.slots[i - 1]);
  table.slots[slot] = std::make_unique<SequenceRecord>();
  s.currentSequence = slot;
  return true;
}

void deleteSequence(Editor& editor) {
  SequenceTable& table = editor.table;
  EditorState& s = editor.state;
  // Residues stand at positions 1 to length - 1, so a lone sequence of length 1 is already empty
  // and no question is asked.
  if (table.count == 1 && table[1].length == 1) return;
  const int target = s.currentSequence;
  openPrompt(editor);
  editor.console.write("You want to delete sequence # " + std::to_string(target) +
                       " ?     (only \"Y\" will cause deletion)");
  openAnswerRow(editor);
  const uint8_t answer = readAnswerLetter(editor);
  showStatus(editor);
  if (answer == 'Y') {
    // The first move releases the deleted record by overwriting it. When the target is the last
    // slot the loop does not run, and the reset below releases it.
    for (int i = target; i < table.count; ++i) table.slots[i] = std::move(table.slots[i + 1]);
    table.slots[table.count].reset();
    --table.count;
    computeLayout(editor);
    // The follower has moved into the target slot and becomes current. Only after deleting the
    // last one must the number step back, to 0 if the table is now empty; createSequence then uses
    // slot 1.
    if (target > table.count) --s.currentSequence;
    if (table.count == 0) createSequence(editor, CreatePlacement::Ask);
  }
  // Any other answer deletes nothing, and the screen is laid out anew all the same.
  redrawAll(editor, RedrawMode::Relayout);
}

void retypeSequence(Editor& editor) {
  EditorState& s = editor.state;
  Console& console = editor.console;
  SequenceRecord& record = editor.current();
  openPrompt(editor);
  console.write("ENTER A NEW TYPE for Sequence #" + std::to_string(s.currentSequence) +
                ". USE: N P T A  ... or cursor keys+ <RET>");
  for (;;) {
    fieldColours(editor);
    console.goTo(12, s.cursorRow);
    console.write(record.type);
    console.goTo(12, s.cursorRow);
    statusColours(editor);
    const uint8_t key = upperCase(editor.keyboard.readKey());
    s.lastKey = key;
    if (key == 'N' || key == 'P' || key == 'T' || key == 'A') {
      record.type = key;
      break;
    }
    // An ordinary key other than the four letters ends the loop and keeps the type reached so far.
    // Cursor keys arrive as two reads, this marker and then a scan code.
    if (key != Char::TwoByteKey) break;
    const uint8_t scanCode = editor.keyboard.readKey();
    if (scanCode == Key::Right || scanCode == Key::Down) {
      record.type = TypeCycle[(cycleIndex(record.type) + 1) % 4];
    } else if (scanCode == Key::Left || scanCode == Key::Up) {
      // Adding 3 modulo 4 is one step back without a negative index: N at 0 goes to A at 3.
      record.type = TypeCycle[(cycleIndex(record.type) + 3) % 4];
    } else {
      break;
    }
  }
  statusColours(editor);
  // The type letter stands on each screen line of the sequence, so it is rewritten on all of them.
  for (int line = 1; line <= s.layout.linesPerScreen; ++line) {
    console.goTo(12, s.layout.sequenceRow(s.currentSequence, line));
    console.write(record.type);
  }
  recomputeNumbering(record);
  showStatus(editor);
  placeCursor(editor);
}

void renameSequence(Editor& editor) {
  EditorState& s = editor.state;
  Console& console = editor.console;
  SequenceRecord& record = editor.current();
  openPrompt(editor);
  console.write(" Please enter a new name for sequence #" + std::to_string(s.currentSequence) +
                ". (64 chars max)   <SPACE><RET>=abort");
  openFieldOnCursorRow(editor, 1, 65);
  console.write(record.name);
  waitForKeyPress(editor);
  console.clearWindow();
  const std::string line = readLine(editor, 79);
  // An empty line keeps the old name; a longer one is cut to MaxNameLength.
  if (!line.empty()) record.name = line.substr(0, MaxNameLength);
  finishFieldEdit(editor);
}

void renumberSequence(Editor& editor) {
  Console& console = editor.console;
  SequenceRecord& record = editor.current();
  openPrompt(editor);
  console.write("Please enter a new starting number  (for print-out).");
  openFieldOnCursorRow(editor, 18, 36);
  console.write(static_cast<uint8_t>('>'));
  char shown[64];
  std::snprintf(shown, sizeof shown, "%7.0f",
                std::round(record.startNumber));  // halves away from 0
  std::string text = shown;
  // The format pads to seven places, so 12 comes with five blanks in front, which are dropped
  // here.
  text.erase(0, std::min(text.find_first_not_of(' '), std::size_t{7}));
  console.write(text);
  // Column 2 lies just after the > sign, so the clearing below removes the old number and leaves
  // the sign.
  console.goTo(2, 1);
  waitForKeyPress(editor);
  console.clearToLineEnd();
  const std::string line = readLine(editor, 79);
  // parseReal may set this even when it refuses the text, so it is used only on success; otherwise
  // the old number stays.
  double value = 0;
  // Held as a save file will hold it, so that SAVE and RESTORE give it back to the bit.
  if (parseReal(line, value)) record.startNumber = roundToReal6(value);
  finishFieldEdit(editor);
}

}  // namespace koru
