// The GENETIC CODE window: the table of the 64 codons, and a command box below it in which the
// user changes single codons, reads a code file or goes back to the standard code.
#include <string>

#include "editor/dialogue.h"
#include "editor/screen.h"
#include "ops/genetic_code.h"

namespace koru {

namespace {

constexpr std::string_view TableOrder = "TCAG";
constexpr std::size_t AnswerLength = 5;
constexpr std::size_t FileNameLength = 80;

// Rows by first and third letter, cells by second letter.
void drawCodeTable(Editor& editor) {
  Console& console = editor.console;
  console.setWindow(2, 2, 79, 24);
  int row = 1;
  for (char first : TableOrder)
    for (char third : TableOrder) {
      std::string line = "  ";
      for (char second : TableOrder) {
        const std::string codon{first, second, third};
        const CodonEntry& entry = geneticCode(editor).entry(parseCodon(codon));
        line += "   " + codon + " = " + entry.threeLetterForm + " , " + entry.oneLetterForm;
      }
      console.goTo(1, row++);
      console.write(line);
    }
}

// The command box; its interior becomes the output window.
void drawCommandBox(Editor& editor) {
  drawFramedWindow(editor, 2, 18, 79, 23, "");
}

void writeBoxLine(Editor& editor, int line, std::string_view text) {
  editor.console.goTo(1, line);
  editor.console.clearToLineEnd();
  editor.console.write(text);
}

// '>' on a line of the box and an answer read after it.
std::string readBoxAnswer(Editor& editor, int line, std::size_t maxLength) {
  writeBoxLine(editor, line, ">");
  return readLine(editor, maxLength);
}

void readCodeFileFromBox(Editor& editor) {
  Console& console = editor.console;
  console.clearWindow();
  console.writeLine("Read what file?");
  console.write(static_cast<uint8_t>('>'));
  const std::string name = readFileName(editor, FileNameLength);
  if (name.empty() || !readCodeFile(geneticCode(editor), name)) {
    writeBoxLine(editor, 3, "That file does not exist");
    editor.clock.delay(1000);
    return;
  }
  console.clearWindow();
}

// Asks for one form of the codon's meaning; true when it was changed, false when cancelled.
bool askCodonForm(Editor& editor, const std::string& codon, CodonForm form) {
  const bool threeLetters = form == CodonForm::ThreeLetter;
  const std::size_t wanted = threeLetters ? 3 : 1;
  for (;;) {
    const CodonEntry& entry = geneticCode(editor).entry(parseCodon(codon));
    editor.console.clearWindow();
    writeBoxLine(editor, 1,
                 "Codon " + codon + " now translates to  " + entry.threeLetterForm + " and " +
                     entry.oneLetterForm);
    writeBoxLine(editor, 2,
                 std::string("Enter a new amino acid ") +
                     (threeLetters ? "in 3 letter code." : "as a single letter.") +
                     "   type <RET> to cancel");
    const std::string answer = readBoxAnswer(editor, 3, AnswerLength);
    if (answer.empty()) return false;
    if (answer.size() != wanted) continue;
    setCodonMeaning(geneticCode(editor), codon, form,
                    threeLetters ? answer : std::string{' ', answer[0], ' '});
    return true;
  }
}

}  // namespace

void geneticCodeWindow(Editor& editor) {
  Console& console = editor.console;
  textColours(editor);
  drawFramedWindow(editor, 1, 1, 80, 25, " GENETIC CODE ");
  std::string notice;  // shown under the input line while the next command is typed
  for (;;) {
    drawCodeTable(editor);
    drawCommandBox(editor);
    writeBoxLine(editor, 1,
                 "Specify a codon   or     R=Read file    U=Use \"Universal\" code    <RET>=exit");
    writeBoxLine(editor, 2, ">");
    if (!notice.empty()) {
      writeBoxLine(editor, 3, notice);
      console.goTo(2, 2);
      notice.clear();
    }
    const std::string command = readLine(editor, AnswerLength);
    writeBoxLine(editor, 3, "");
    if (command.empty()) break;
    if (command == "u" || command == "U") {
      buildStandardCode(geneticCode(editor));
      console.clearWindow();
      continue;
    }
    if (command == "r" || command == "R") {
      readCodeFileFromBox(editor);
      continue;
    }
    const std::string codon = codonOf(command);
    if (!parseCodon(codon).valid()) {
      notice = "That is not a valid codon.   Try again";
      continue;
    }
    if (askCodonForm(editor, codon, CodonForm::ThreeLetter))
      askCodonForm(editor, codon, CodonForm::OneLetter);
  }
  rebuildAminoLetters(geneticCode(editor));
  console.setFullWindow();
  console.clearWindow();
  redrawAll(editor, RedrawMode::Keep);
}

}  // namespace koru
