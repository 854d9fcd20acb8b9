/*
 * Repeats the question until the answer is empty or a number from 1 to the current count; text
 * that is no number gets the same message as one out of range.
 */
#include <algorithm>
#include <string>

#include "editor/dialogue.h"
#include "ops/ops_commands.h"

namespace koru {

int askSequenceNumber(Editor& editor, const std::string& question, std::string_view outOfRange) {
  // Two digits, or as many as the highest number has.
  const std::size_t digits = std::max<std::size_t>(2, std::to_string(editor.count()).size());
  for (;;) {
    const std::string answer = askLine(editor, question, digits);
    if (answer.empty()) return 0;
    const std::optional<long> number = parseInteger(answer);
    if (number && *number >= 1 && *number <= editor.count()) return static_cast<int>(*number);
    showMessage(editor, outOfRange);
  }
}

}  // namespace koru
