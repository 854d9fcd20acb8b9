#include "files/text_input.h"

#include <memory>
#include <string>

#include "editor/dialogue.h"
#include "editor/editing.h"
#include "files/new_sequence_placement.h"

namespace koru {

namespace {

constexpr int CtrlZ = 0x1A;
constexpr int MaxTries = 3;

}  // namespace

bool readTextSequence(TextFileReader& file, SequenceRecord& record) {
  int taken = 0;
  for (;;) {
    const int byte = file.nextByte();
    if (byte == TextFileReader::Failed) return false;
    if (byte == TextFileReader::End || byte == CtrlZ) break;
    const auto residue = static_cast<uint8_t>(byte);
    if (taken < MaxLength && isTypeableCharacter(residue)) record.residues[++taken] = residue;
  }
  record.residues[taken + 1] = EndMarker;
  record.length = static_cast<int16_t>(taken + 1);
  return true;
}

void inputSequence(Editor& editor) {
  Console& console = editor.console;
  for (int tries = 1;; ++tries) {
    if (!enoughMemory(editor, 1)) {
      showMessage(editor, "There's not enough memory to hold another sequence.");
      return;
    }
    openPrompt(editor);
    console.write("What is the name of the input file?    ....   <RET> to cancel");
    openAnswerRow(editor);
    const std::string fileName = readLine(editor, 79);
    if (fileName.empty()) return;

    TextFileReader file;
    if (!file.open(fileName)) {
      showMessage(editor, "**  FILE NOT FOUND   **");
      if (tries < MaxTries) continue;
      showMessage(editor, "** Look you've had three tries now and you haven't hit one yet. I quit !!!");
      return;
    }

    openPrompt(editor);
    console.write("Inputting from ");
    console.write(fileName);
    // The new record gets the name " ", type N, start number 1 and the rest of a fresh record.
    auto record = std::make_unique<SequenceRecord>();
    if (!readTextSequence(file, *record)) {
      showMessage(editor, "**      I/O ERROR     **");
      return;
    }
    file.close();
    placeNewSequence(editor, std::move(record),
                     "INPUT  ... Insert or Append?      I inserts, A appends  anything else ignores");
    return;
  }
}

}  // namespace koru
