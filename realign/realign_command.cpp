// REALIGN: the question, the range, and the aligner's rows put in place.
#include <algorithm>
#include <optional>
#include <string>

#include "common/grouped_number.h"
#include "editor/dialogue.h"
#include "editor/screen.h"
#include "realign/aligner_run.h"
#include "realign/placement.h"
#include "realign/realign_commands.h"
#include "realign/realigned_part.h"

namespace koru {

namespace {

// Range asks for two positions; Whole and Added take everything, and Added also names the current
// sequence to the aligner.
enum class What { Whole, Range, Added };

std::optional<What> askWhat(Editor& editor) {
  openPrompt(editor);
  editor.console.write(
      "REALIGN  W)hole workspace,  R)ange of positions,  C)urrent one onto the others");
  openAnswerRow(editor);
  const uint8_t answer = readAnswerLetter(editor);
  showStatus(editor);
  switch (answer) {
    case 'W':
      return What::Whole;
    case 'R':
      return What::Range;
    case 'C':
      return What::Added;
    default:
      return std::nullopt;
  }
}

// A position of the range: the offered one kept with RET, another typed, nothing when the user
// gives up (a single blank) or types no position.
std::optional<int> askPosition(Editor& editor, const std::string& which, int offer) {
  std::string question = "REALIGN ";
  question.append(which).append(" position ").append(groupedNumber(offer));
  question.append("      <RET> to keep it,  a new one,  or  <SPACE><RET> to abort");
  const std::string answer = askLine(editor, question, 16);
  if (answer.empty()) return offer;
  const std::optional<long> value = parseInteger(answer);
  // The limit is checked while the value is still a long, so the cast below cannot cut it.
  if (!value || *value < 1 || *value > editor.limits.length) return std::nullopt;
  return static_cast<int>(*value);
}

// The type is itself a letter: 'A' gives "A", where std::to_string would give "65".
std::string typeName(uint8_t type) {
  return std::string(1, static_cast<char>(type));
}

// The message line's account of a realignment done.
std::string doneText(const std::string& aligner, What what, const RealignedPart& part, int added) {
  const std::string count = groupedNumber(static_cast<int>(part.sent.size()));
  switch (what) {
    case What::Whole:
      return aligner + " realigned " + count + " sequences.";
    case What::Range:
      return aligner + " realigned positions " + groupedNumber(part.from) + " to " +
             groupedNumber(part.to) + " of " + count + " sequences.";
    case What::Added:
      break;
  }
  // The added sequence is itself among those sent, so five sent make four others.
  const std::string others = groupedNumber(static_cast<int>(part.sent.size() - 1));
  return aligner + " added sequence " + std::to_string(added) + " to the " + others + " others.";
}

}  // namespace

// Settles what to realign, checks it, runs the aligner and only then lets placeRows change the
// workspace, so each earlier return leaves the sequences as they were.
void realign(Editor& editor) {
  const uint8_t type = editor.current().type;
  if (type == 'A') {
    showMessage(editor, "Match lines (type A) are not realigned.");
    return;
  }
  const std::optional<What> what = askWhat(editor);
  if (!what) return;
  // The limit stands for "to the end": realignedPart cuts it to the last position of the longest
  // sequence.
  int from = 1, to = editor.limits.length;
  if (*what == What::Range) {
    const EditorState& s = editor.state;
    const std::optional<int> first = askPosition(editor, "FROM", s.windowStart + 1);
    if (!first) return;
    const std::optional<int> last = askPosition(editor, "TO", s.windowEnd);
    // A TO before FROM ends the command without a message, as giving up does.
    if (!last || *last < *first) return;
    from = *first;
    to = *last;
  }
  // The cut may leave `to` below `from`: asking for 300 to 400 when the longest ends at 250 gives
  // 300 to 250, which sends no sequence and ends in a message below.
  const RealignedPart part = realignedPart(editor, type, from, to);
  // Looking through `sent` is enough: a marker does not count as a realign gap, so a sequence
  // holding one in the range is always sent. Unchecked, the marker would go to the aligner as a
  // residue.
  for (int slot : part.sent) {
    if (holdsSegmentMarker(editor.table[slot], part.from, part.to)) {
      showMessage(editor, "A segment marker stands in sequence " + std::to_string(slot) +
                              " there: realign either side of it.");
      return;
    }
  }
  const int current = editor.state.currentSequence;
  const bool currentSent =
      std::find(part.sent.begin(), part.sent.end(), current) != part.sent.end();
  // Tested before the count, so that an all-gap current sequence gets its own message even when
  // fewer than two are sent.
  if (*what == What::Added && !currentSent) {
    showMessage(editor, "The sequence has no residues to add to the others.");
    return;
  }
  if (part.sent.size() < 2) {
    showMessage(editor, "Nothing to realign: fewer than two sequences of type " + typeName(type) +
                            " hold residues there.");
    return;
  }
  std::optional<int> added;
  if (*what == What::Added) added = current;
  const AlignerRunResult run = runAligner(editor, part, added);
  if (run.stopped) {
    showMessage(editor, "REALIGN stopped: nothing is changed.");
    return;
  }
  // The rows are used only when the run leaves no message.
  if (!run.message.empty()) {
    showMessage(editor, run.message);
    return;
  }
  // Row i belongs to part.sent[i]. placeRows builds and measures every new record before it
  // replaces the first, so false means none was touched.
  if (!placeRows(editor, part, run.rows)) {
    showMessage(editor, run.aligner +
                            " wrote rows too long for the length limit; nothing is "
                            "changed.");
    return;
  }
  showMessageUntilKey(editor, doneText(run.aligner, *what, part, current));
}

}  // namespace koru
