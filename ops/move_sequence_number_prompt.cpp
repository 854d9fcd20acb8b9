#include <charconv>

#include "editor/dialogue.h"
#include "ops/ops_commands.h"

namespace koru {

int askSequenceNumber(Editor& editor, const std::string& question, std::string_view outOfRange) {
  for (;;) {
    const std::string answer = askLine(editor, question, 2);
    if (answer.empty()) return 0;
    int number = 0;
    const char* end = answer.data() + answer.size();
    const auto result = std::from_chars(answer.data(), end, number);
    if (result.ec == std::errc() && result.ptr == end && number >= 1 && number <= editor.count())
      return number;
    showMessage(editor, outOfRange);
  }
}

}  // namespace koru
