// PUT: stores the current sequence (mode 1) or every sequence (mode 2) in the output database.
#include <string>

#include "database/database_commands.h"
#include "database/database_dialogue.h"
#include "database/database_names.h"
#include "database/put_one.h"
#include "editor/dialogue.h"
#include "editor/screen.h"

namespace koru {

namespace {

bool hasNoName(const SequenceRecord& record) {
  return record.name.empty() || record.name == " ";
}

// Asks for the output database, offering the one named last. False when the user gave up.
bool chooseOutputDatabase(Editor& editor) {
  const std::string current = lookupName(databaseNames(editor), "outdb");
  if (current.empty() || current == " ") {
    const std::string answer = askDatabaseName(editor, "PUT");
    if (answer.empty()) {
      showStatus(editor);
      return false;
    }
    setName(databaseNames(editor), "outdb", answer);
    return true;
  }
  const std::string answer = offerDatabaseName(editor, "PUT", current);
  if (answer == " ") {
    showStatus(editor);
    return false;
  }
  if (!answer.empty()) setName(databaseNames(editor), "outdb", answer);
  return true;
}

// Asks for a name for the current sequence, which has none; `giveUp` tells what RET does. The
// answer becomes the sequence's name. False when the answer was empty.
bool askForName(Editor& editor, std::string_view giveUp) {
  openPrompt(editor);
  editor.console.write("Sequence #" + std::to_string(editor.state.currentSequence) +
                       " has no name, please enter a name");
  editor.console.writeLine(giveUp);
  openAnswerRow(editor);
  const std::string name = readLine(editor, MaxNameLength);
  showStatus(editor);
  if (name.empty()) return false;
  editor.current().name = name;
  return true;
}

PutRequest requestFor(const SequenceRecord& record, bool leaveOutBlanks) {
  PutRequest request;
  request.kind = putKindForType(record.type);
  request.name = record.name;
  for (int position = 1; position < record.length; ++position) {
    const uint8_t residue = record.residues[position];
    if (!leaveOutBlanks || residue != GapChar) request.residues.push_back(residue);
  }
  return request;
}

void store(Editor& editor, const PutRequest& request) {
  openPrompt(editor);
  if (putOne(editor, request)) putOne(editor, request, true);
}

void putCurrentSequence(Editor& editor) {
  if (hasNoName(editor.current()) && !askForName(editor, "     <RET> to abort")) {
    showMessage(editor, " **** PUT aborted ****");
    return;
  }
  store(editor, requestFor(editor.current(), true));
  showStatus(editor);
}

void putEverySequence(Editor& editor) {
  const int current = editor.state.currentSequence;
  for (int slot = 1; slot <= editor.table.count; ++slot) {
    editor.state.currentSequence = slot;  // so that the messages show its number
    if (hasNoName(editor.current()) && !askForName(editor, "     <RET> to skip")) {
      showMessage(editor, "Skipping Sequence #" + std::to_string(slot));
      continue;
    }
    store(editor, requestFor(editor.current(), false));
  }
  editor.state.currentSequence = current;
  showStatus(editor);
}

}  // namespace

void putSequences(Editor& editor, int mode) {
  if (editor.table.count == 0) {
    showMessage(editor, "Sorry, there's nothing to save.");
    return;
  }
  if (!chooseOutputDatabase(editor)) return;
  if (mode == 1)
    putCurrentSequence(editor);
  else
    putEverySequence(editor);
}

}  // namespace koru
