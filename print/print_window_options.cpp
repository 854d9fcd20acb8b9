/*
 * Asks for the single values of the print-out settings and stores them. Most numbers go through
 * enterNumber, which repeats the question until it gets an empty answer or a number in range, then
 * hands the number to the option's own store function. That function applies the narrower limits
 * of its setting, so a number can be accepted and still be stored as another one. The name width,
 * the title and the numbering switch read their answers themselves and treat empty or wrong ones
 * differently.
 */
#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "editor/dialogue.h"
#include "print/print_settings.h"
#include "print/print_window.h"
#include "print/print_window_box.h"
#include "print/printer_numbers.h"

namespace koru {

namespace {

constexpr std::size_t NumberAnswerLength = 5;

// Asks until the answer is empty (nothing changes) or a whole number of 16 bits, or up to
// `largest`, which is stored. The answer takes five characters, or the digits of `largest`.
void enterNumber(Editor& editor, std::string_view question, const std::function<void(int)>& store,
                 int largest = INT16_MAX) {
  // With 50000 sequences the longest page is 100000 lines, six digits, so the room grows from 5 to
  // 6 and that value can still be typed.
  const std::size_t room = std::max(NumberAnswerLength, std::to_string(largest).size());
  for (;;) {
    const std::string answer = askInSettingsBox(editor, {question}, room);
    if (answer.empty()) return;
    const std::optional<long> value = parseInteger(answer);
    // The range is checked while the value is still a long, so the cast to int below loses
    // nothing.
    if (value && *value >= INT16_MIN && *value <= largest) {
      store(static_cast<int>(*value));
      return;
    }
  }
}

}  // namespace

void enterLineLength(Editor& editor) {
  enterNumber(editor, "Please enter a new value for line length.", [&](int value) {
    // An answer of 300 is stored as 255 and an answer of 1 as 2, without asking again.
    printSettings(editor).lineLength = std::clamp(value, MinLineLength, MaxLineLength);
  });
}

void enterLeftMargin(Editor& editor) {
  enterNumber(editor, "Please enter a new value for the left margin",
              [&](int value) { setLeftMargin(printSettings(editor), value); });
}

void enterTopMargin(Editor& editor) {
  enterNumber(editor, "Please enter a new value for the top margin",
              [&](int value) { printSettings(editor).topMargin = value; });
}

void enterPageLength(Editor& editor) {
  enterNumber(
      editor, "Please enter a new value for page length.",
      [&](int value) { printSettings(editor).pageLength = std::max(value, 5); },
      longestPageLength(editor.table.count));
}

// A negative spacing becomes 1, not 0.
void enterGroupSpacing(Editor& editor) {
  enterNumber(editor, "Please enter a new value for vertical spacing.", [&](int value) {
    printSettings(editor).groupSpacing = value < 0 ? 1 : std::min(value, 25);
  });
}

void enterNameWidth(Editor& editor) {
  const std::string answer = askInSettingsBox(
      editor, {"Please enter a new value for the width of the name field."}, NumberAnswerLength);
  const std::optional<int> value = parseWholeNumber(answer);
  // A wrong answer is not asked for again: the old width stays. A width of 0 is accepted and makes
  // the run print no name column.
  if (value && *value >= 0 && *value <= MaxNameLength) printSettings(editor).nameWidth = *value;
}

void enterTitle(Editor& editor) {
  Console& console = editor.console;
  openSettingsBox(editor);
  console.write("Please enter a title for the print out.");
  console.write(" ( 80 character maximum )");
  console.goTo(1, 10);
  console.clearToLineEnd();
  moveToAnswer(editor);
  const std::string title = readLine(editor, MaxTitleLength);
  // An empty answer does not keep the old title here but replaces it with one blank.
  printSettings(editor).title = title.empty() ? " " : title;
}

void suppressNumbering(Editor& editor) {
  // Five digits, or as many as the highest sequence number has.
  const std::size_t digits =
      std::max(NumberAnswerLength, std::to_string(editor.table.count).size());
  for (;;) {
    const std::string answer = askInSettingsBox(
        editor,
        {"Suppress numbering on which sequences?", "  Suppressing a second time unsupresses."},
        digits);
    if (answer.empty()) return;
    const std::optional<long> slot = parseInteger(answer);
    if (slot && *slot >= 1 && *slot <= editor.table.count) {
      SequenceRecord& record = editor.table[static_cast<int>(*slot)];
      // The switch lives in the sequence record, not in the print settings. The print run goes on
      // counting residues for such a sequence and just leaves the number off the line.
      record.numberingOff = !record.numberingOff;
      return;
    }
  }
}

}  // namespace koru
