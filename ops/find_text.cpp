// F8: a forward search for a text in the current sequence, the text remembered for the next F8.
#include <algorithm>
#include <string>

#include "editor/cursor.h"
#include "editor/dialogue.h"
#include "editor/screen.h"
#include "ops/ops_commands.h"

namespace koru {

namespace {

constexpr std::size_t SearchTextLimit = 50;
constexpr int AnswerColumn = 16;  // just after "search string :"

// The first position after `from` where `text` stands wholly before the end marker, or 0. The
// empty text is found nowhere.
int findAfter(const SequenceRecord& record, int from, const std::string& text) {
  if (text.empty() || from + 1 >= record.length) return 0;
  const uint8_t* first = record.residues.data() + from + 1;
  const uint8_t* last = record.residues.data() + record.length;
  const uint8_t* found =
      std::search(first, last, text.begin(), text.end(),
                  [](uint8_t residue, char c) { return residue == static_cast<uint8_t>(c); });
  return found == last ? 0 : static_cast<int>(found - record.residues.data());
}

// The prompt rows; with a remembered text it stands in the answer row until the first key.
void askForSearchText(Editor& editor) {
  Console& console = editor.console;
  openPrompt(editor);
  const bool remembered = !editor.searchText.empty();
  console.writeLine(
      remembered ? "FIND .... Enter Replacement or <RET>=REPEAT       or  <SPACE><RET> to abort"
                 : "FIND ....                   <ESC>= to erase line  or   <SPACE><RET> to abort");
  console.write("search string :");
  console.clearToLineEnd();
  if (remembered) console.write(editor.searchText);
  waitForKeyPress(editor);
  console.goTo(AnswerColumn, 2);
  console.clearToLineEnd();
}

}  // namespace

void findText(Editor& editor) {
  EditorState& s = editor.state;
  const SequenceRecord& record = editor.current();
  if (s.currentPosition >= record.length) {
    showMessage(editor, "You can't start looking beyond the end of the sequence");
    return;
  }
  askForSearchText(editor);
  const std::string line = readLine(editor, SearchTextLimit);
  statusColours(editor);
  if (line == " ") {
    editor.searchText.clear();
    showStatus(editor);
    return;
  }
  if (!line.empty()) editor.searchText = line;
  const int found = findAfter(record, s.currentPosition, editor.searchText);
  if (found == 0) {
    showMessage(editor, "Sequence # " + std::to_string(s.currentSequence) + " doesn't have " +
                            editor.searchText);
    return;
  }
  goToPosition(editor, found);
  showStatus(editor);
}

}  // namespace koru
