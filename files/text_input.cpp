/*
 * Asks for a file name, reads the whole file into memory and then decides by its content, not its
 * name, how to turn it into sequences. Bytes in a recognised alignment format go to the alignment
 * import; anything else is filtered into one fresh record. Both paths end in a placement step that
 * asks the same insert-or-append question. Only a file that cannot be opened leads to another try;
 * a failed read or import ends the command.
 */
#include "files/text_input.h"

#include <algorithm>
#include <memory>
#include <string>

#include "alignment/alignment.h"
#include "editor/dialogue.h"
#include "editor/editing.h"
#include "editor/new_sequence_placement.h"
#include "files/alignment_import.h"
#include "platform/file_names.h"

namespace koru {

namespace {

constexpr int MaxTries = 3;
constexpr std::string_view PlacementQuestion =
    "INPUT  ... Insert or Append?      I inserts, A appends  anything else ignores";

// Every sequence of an alignment file; the message of what was left out, once they are placed.
std::string inputAlignment(Editor& editor, const std::string& fileName, std::string& bytes) {
  ImportedAlignment imported;
  std::string message;
  if (!importAlignment(editor, fileName, bytes, imported, message)) {
    showMessage(editor, message);
    return {};
  }
  return placeImportedAlignment(editor, fileName, imported, PlacementQuestion);
}

}  // namespace

void readTextSequence(std::string_view bytes, int lengthLimit, SequenceRecord& record) {
  // Room is for the longest possible result plus one, since a record's length is one more than its
  // residue count: 10 bytes under a limit of 4 ask for 5.
  makeRoom(record,
           static_cast<int>(std::min(bytes.size(), static_cast<std::size_t>(lengthLimit))) + 1);
  uint8_t* const residues = record.residues.data();
  int taken = 0;
  for (const char byte : bytes) {
    const auto residue = static_cast<uint8_t>(byte);
    if (isTypeableCharacter(residue)) {
      // The increment comes first, so slot 0 stays unused and the residues start at 1. With a
      // limit of 2, the bytes "ACG" fill slots 1 and 2, and the length becomes 3.
      residues[++taken] = residue;
      if (taken == lengthLimit) break;
    }
  }
  setLength(record, taken + 1);
}

std::string inputSequence(Editor& editor) {
  Console& console = editor.console;
  for (int tries = 1;; ++tries) {
    if (!enoughMemory(editor, 1)) {
      showMessage(editor, "There's not enough memory to hold another sequence.");
      return {};
    }
    openPrompt(editor);
    console.write("What is the name of the input file?    ....   <RET> to cancel");
    openAnswerRow(editor);
    const std::string fileName = readFileName(editor, 79);
    if (fileName.empty()) return {};

    // A directory, a pipe or a device is no file to read.
    int descriptor = -1;
    if (openRegularFile(fileName, descriptor) != RegularFileStatus::Opened) {
      showMessage(editor, "**  FILE NOT FOUND   **");
      // The third failure shows both messages and gives up; an earlier one goes round again,
      // memory check included.
      if (tries < MaxTries) continue;
      showMessage(editor,
                  "** Look you've had three tries now and you haven't hit one yet. I quit !!!");
      return {};
    }

    openPrompt(editor);
    console.write("Inputting from ");
    console.write(shownFileName(fileName));
    std::string bytes;
    switch (readImportFile(descriptor, bytes)) {
      case RegularFileStatus::Opened:
        break;
      case RegularFileStatus::TooLarge:
        showMessage(editor, aboutFile(fileName, whyNotRead(fileName, RegularFileStatus::TooLarge) +
                                                    "; nothing was read"));
        return {};
      default:
        showMessage(editor, "**      I/O ERROR     **");
        return {};
    }
    if (alignment::detectFormat(bytes)) return inputAlignment(editor, fileName, bytes);

    // The new record gets the name " ", type N, start number 1 and the rest of a fresh record.
    auto record = std::make_unique<SequenceRecord>();
    readTextSequence(bytes, editor.limits.length, *record);
    placeNewSequence(editor, std::move(record), PlacementQuestion);
    return {};
  }
}

}  // namespace koru
