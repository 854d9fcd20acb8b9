/*
 * Turns a typed answer into a slot number, repeating the question until the answer is empty or in
 * range. Slots start at 1, which leaves 0 free to mean cancelled.
 */
#include "editor/dialogue.h"
#include "ops/ops_commands.h"

namespace koru {

int askSequenceNumber(Editor& editor, const std::string& question, std::string_view outOfRange) {
  for (;;) {
    const std::string answer = askLine(editor, question, 2);
    if (answer.empty()) return 0;
    const std::optional<long> number = parseInteger(answer);
    if (number && *number >= 1 && *number <= editor.count()) return static_cast<int>(*number);
    showMessage(editor, outOfRange);
  }
}

}  // namespace koru
