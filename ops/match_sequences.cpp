// F6 and Shift-F6: the current sequence compared with the nearest one of its type above it, the
// outcome written as a line of type A and the score shown until a key is pressed.
#include <algorithm>
#include <string>

#include "editor/dialogue.h"
#include "editor/screen.h"
#include "ops/match_line.h"
#include "ops/ops_commands.h"
#include "ops/sequences.h"

namespace koru {

namespace {

int partnerAbove(const SequenceTable& table, int slot) {
  for (int above = slot - 1; above >= 1; --above)
    if (table[above].type == table[slot].type) return above;
  return 0;
}

void writeTransient(Editor& editor, const std::string& text) {
  Console& console = editor.console;
  console.setFullWindow();
  statusColours(editor);
  console.goTo(1, editor.state.layout.summaryRow() - 1);  // the row above the key summary
  console.write(text);
}

// Every field of the result line but its residues, which buildMatchLine writes.
void prepareResult(SequenceRecord& result, std::string name) {
  result.type = 'A';
  result.startNumber = 1.0;
  result.runningNumber = 0.0;
  result.name = std::move(name);
  result.numberingOff = true;
  result.reversed = false;
}

void showScore(Editor& editor, int score) {
  Console& console = editor.console;
  writeTransient(editor, "SCORE = ");
  console.writeNumber(score, 5);
  textColours(editor);
  placeCursor(editor);
  // The key is left for the key loop, which carries it out as a command.
  waitForKeyPress(editor);
  // A score of more than five digits takes more columns to clear.
  const std::size_t shown = 8 + std::max<std::size_t>(5, std::to_string(score).size());
  writeTransient(editor, std::string(std::max<std::size_t>(14, shown), ' '));
  textColours(editor);
  placeCursor(editor);
}

}  // namespace

void matchSequences(Editor& editor, MatchKind kind) {
  EditorState& s = editor.state;
  SequenceTable& table = editor.table;
  const int slot = s.currentSequence;
  const uint8_t type = table[slot].type;
  if (table[slot].length == 1) return;
  const bool matchLine = kind == MatchKind::MatchLine;
  if (matchLine && type == 'A') {
    showMessage(editor, "You cant't match sequences of type A.");
    return;
  }
  const bool reuseLineAbove = matchLine && slot > 1 && table[slot - 1].type == 'A';
  if (!reuseLineAbove && (table.count >= editor.limits.sequences || !enoughMemory(editor, 1))) {
    showMessage(editor, "There's not enough room to hold the result.");
    return;
  }
  const int partner = partnerAbove(table, slot);
  if (partner == 0) {
    showMessage(editor, "There is no sequence of type " + std::string(1, static_cast<char>(type)) +
                            " above sequence # " + std::to_string(slot) + ".");
    return;
  }
  int resultSlot = slot - 1;
  int compared = slot;
  if (!reuseLineAbove) {
    const CreatePlacement placement =
        matchLine ? CreatePlacement::AtCurrent : CreatePlacement::AfterCurrent;
    if (!createSequence(editor, placement)) return;
    resultSlot = s.currentSequence;
    compared = matchLine ? slot + 1 : slot;
  }
  writeTransient(editor, " Thinking.  ");
  SequenceRecord& result = table[resultSlot];
  prepareResult(result, s.nameMatchLines
                            ? "#" + std::to_string(partner) + " vs #" + std::to_string(compared)
                            : std::string(" "));
  const int score = buildMatchLine(table[partner], table[compared], kind, result);
  s.currentSequence = compared;
  if (reuseLineAbove) {
    drawLabels(editor);
    showStatus(editor);
    drawSequence(editor, resultSlot);
  } else {
    redrawAll(editor, RedrawMode::Relayout);
  }
  showScore(editor, score);
}

}  // namespace koru
