/*
 * Turns the scan code of a two-byte key into an editor command. One constexpr table ties keys to
 * functions; a lookup scans it for a first key, and running a command or asking whether it only
 * moves first maps a second key to its first. processKey calls in here after clearing the undo
 * state and, unless the key only moves, copying the current record. A command that Ctrl-U should
 * take back therefore has to set the undoable flag while it runs. The functions after the table
 * are commands that ask a question, check the answer and redraw.
 */
#include "app/dispatcher.h"

#include <algorithm>
#include <string>

#include "database/database_commands.h"
#include "editor/cursor.h"
#include "editor/dialogue.h"
#include "editor/editing.h"
#include "editor/keys.h"
#include "editor/paste.h"
#include "editor/screen.h"
#include "filer/filer.h"
#include "files/files_commands.h"
#include "ops/genetic_code.h"
#include "ops/ops_commands.h"
#include "ops/sequences.h"
#include "print/print_commands.h"

namespace koru {

namespace {

// processKey clears this flag before a command runs, and undoLastChange does nothing while it is
// false. Once it is set, Ctrl-U puts back the copy of the current record and the cursor, unless
// the command has filled undoRecords or undoTarget, which are looked at first.
void markUndoable(Editor& editor) {
  editor.state.undoable = true;
}

// Makes a plain function pointer for the table out of an edit that does not set the flag itself.
// The flag is set even when the edit changed nothing; Ctrl-U then puts back an equal record. It
// suits edits of the current record, since that is the one processKey copied.
template <void (*Edit)(Editor&)>
void undoableEdit(Editor& editor) {
  Edit(editor);
  markUndoable(editor);
}

// For commands that took over the screen: the full window has to be back before the redraw, which
// would otherwise start with whatever window the command left set.
void restoreFullScreenAndKeep(Editor& editor) {
  editor.console.setFullWindow();
  redrawAll(editor, RedrawMode::Keep);
}

// Fills the last field of a row, which is false where it is left out. processKey takes no undo
// copy before such a key and holds the records still while these keys follow one another, so a row
// that changes a record must not carry it.
constexpr bool OnlyMoves = true;

// The commands of the two-byte keys, in scan-code order of the key list users are given.
//
// To add a command: write its function beside its kind (ops/, files/, ...) and add a row here
// with its keys, its name and a line on what it does. A key the Linux console cannot send gets a
// second key in SecondKeys (second_keys.h). Then put every new key on the help pages
// (data/KORUHELP.FIL, 23 lines a page) and in the KEYS of man/koru.1: the test beside the help's
// (tests/integration/help/command_table_test.cpp) checks that both show every key and second key
// of the table, and that no two rows share a key.
// clang-format off
constexpr Command Commands[] = {
    {{Key::ShiftTab}, "sixty gaps", "sixty gaps at the cursor", undoableEdit<sixtyGaps>},
    {{Key::AltQ, Key::F10}, "QUIT", "leave KORU, after a Y", quitQuestion},
    {{Key::AltW, Key::CtrlF2}, "wipe out all", "wipe out all sequences, after a Y",
     wipeAllSequences},
    {{Key::AltE}, "extend", "extend the sequence with gaps up to the cursor",
     undoableEdit<extendToCursor>},
    {{Key::AltR, Key::ShiftF9}, "RESTORE", "restore a save file into the workspace",
     restoreWorkspace},
    {{Key::AltT, Key::AltF4}, "retype", "give the sequence another type", retypeSequence},
    {{Key::AltI, Key::AltF9}, "INPUT", "input a text file or an alignment",
     [](Editor& e) { addSequence(e, SequenceSource::TextFile); }},
    {{Key::AltO, Key::AltF10}, "OUTPUT", "output the sequence as text", outputSequence},
    {{Key::AltP, Key::ShiftF7}, "PRINT-OUT WINDOW", "print settings and the print-out",
     [](Editor& e) { openPrintWindow(e); restoreFullScreenAndKeep(e); }},
    {{Key::AltA}, "advance", "advance the first residue to the cursor",
     undoableEdit<advanceToCursor>},
    {{Key::AltS, Key::ShiftF10}, "SAVE", "save the workspace in a save file", saveWorkspace},
    {{Key::AltD, Key::ShiftF2}, "delete", "delete the current sequence", deleteSequence},
    {{Key::AltF, Key::ShiftF3}, "FILER", "list, rename, erase and show files", runFilerCommand},
    {{Key::AltG, Key::AltF3}, "GENETIC CODE", "the genetic code window", geneticCodeWindow},
    {{Key::AltH, Key::F3}, "help", "the help pages",
     [](Editor& e) { showHelp(e, HelpMode::Edit); restoreFullScreenAndKeep(e); }},
    {{Key::AltX}, "WRITE ALIGNMENT", "write every sequence into an alignment file",
     writeAlignmentFile},
    {{Key::AltC, Key::AltF8}, "create", "create an empty sequence", createSequenceCommand},
    {{Key::AltB, Key::CtrlF3}, "starting number", "the sequence's starting number for print-outs",
     renumberSequence},
    {{Key::AltN, Key::CtrlF4}, "rename", "rename the sequence", renameSequence},
    {{Key::AltM, Key::ShiftF8}, "move", "move the sequence to another place", moveSequence},
    {{Key::F1}, "space every third", "a space every third position from the cursor on",
     [](Editor& e) {
       // At or beyond the sequence's length nothing is spaced out and the flag stays false, so
       // Ctrl-U has nothing to take back.
       if (e.state.currentPosition < e.current().length) {
         spaceOut(e, 3);
         markUndoable(e);
       }
     }},
    {{Key::F2}, "remove spaces", "remove the spaces up to the next segment marker",
     undoableEdit<removeSpacesToMarker>},
    {{Key::F4}, "translate", "translate from the cursor into a protein below",
     [](Editor& e) {
       // Marked before the call, unlike the other rows, so whatever translateSequence itself does
       // to the flag stands afterwards.
       markUndoable(e);
       translateSequence(e);
     }},
    {{Key::F5}, "reverse complement", "reverse complement into a new sequence below",
     complementSequence},
    {{Key::F6}, "match line", "match line and score against the nearest sequence above",
     [](Editor& e) { matchSequences(e, MatchKind::MatchLine); }},
    {{Key::ShiftF6}, "difference line", "difference line below the current sequence",
     [](Editor& e) { matchSequences(e, MatchKind::DifferenceLine); }},
    {{Key::F7}, "block", "mark a block to copy, move or delete", blockCommand},
    {{Key::F8}, "find", "find a text after the cursor", findText},
    {{Key::F9}, "replace", "replace a character from the cursor on",
     undoableEdit<replaceCharacter>},
    {{Key::Home}, "line start", "the start of the screen line", lineStart, OnlyMoves},
    {{Key::Up}, "up", "one line up", cursorUp, OnlyMoves},
    {{Key::PageUp}, "previous page", "the previous page", pageUp, OnlyMoves},
    {{Key::Left}, "left", "one residue left", cursorLeft, OnlyMoves},
    {{Key::Right}, "right", "one residue right", cursorRight, OnlyMoves},
    {{Key::End}, "line end", "the end of the screen line", lineEnd, OnlyMoves},
    {{Key::Down}, "down", "one line down", cursorDown, OnlyMoves},
    {{Key::PageDown}, "next page", "the next page", pageDown, OnlyMoves},
    {{Key::Ins}, "INSERT or TYPEOVER", "switch between INSERT and TYPEOVER", toggleInsertMode},
    {{Key::Del}, "delete residue", "delete the residue at the cursor",
     undoableEdit<deleteAtCursor>},
    {{Key::ShiftF4}, "duplicate", "duplicate the current sequence", duplicateSequence},
    {{Key::ShiftF5}, "turn its arrow", "turn the sequence's direction arrow only",
     toggleOrientation},
    {{Key::CtrlF1}, "PUT all", "put every sequence into a database",
     [](Editor& e) { putSequences(e, 2); drawLabels(e); }},
    {{Key::CtrlF10}, "PUT", "put the current sequence into a database",
     [](Editor& e) { putSequences(e, 1); drawLabels(e); }},
    {{Key::CtrlF5}, "capitals", "capitals from the cursor to the end",
     undoableEdit<capitalsToEnd>},
    {{Key::CtrlF6}, "small letters", "small letters from the cursor to the end",
     undoableEdit<smallLettersToEnd>},
    {{Key::CtrlF9}, "GET", "get a sequence from a database",
     [](Editor& e) { addSequence(e, SequenceSource::Database); }},
    {{Key::AltF1}, "space every nth", "a space every nth position; you give n", spaceEveryNth},
    {{Key::AltF2}, "remove digits and spaces", "remove digits and spaces from the cursor on",
     undoableEdit<removeDigitsAndSpaces>},
    {{Key::AltF5}, "reverse", "reverse the sequence", reverseSequence},
    {{Key::AltF7}, "join", "join the sequence from the cursor on to another's end", joinSequences},
    {{Key::CtrlLeft}, "ten left", "ten residues left", tenLeft, OnlyMoves},
    {{Key::CtrlRight}, "ten right", "ten residues right", tenRight, OnlyMoves},
    {{Key::CtrlEnd}, "window bottom", "the bottom of the window", windowBottom, OnlyMoves},
    {{Key::CtrlPageDown}, "last page", "the last page", lastPage, OnlyMoves},
    {{Key::CtrlHome}, "window top", "the top of the window", windowTop, OnlyMoves},
    {{Key::AltMinus}, "segment marker", "a segment marker at the cursor",
     [](Editor& e) {
       // processKey marks typed characters as undoable on its one-byte path; this marker arrives
       // by a two-byte key, so the row has to do it.
       typeCharacter(e, SegmentMarker);
       markUndoable(e);
     }},
    {{Key::AltEquals}, "GO-TO", "go to a position you give", goToQuestion},
    {{Key::CtrlPageUp}, "first page", "the first page", firstPage, OnlyMoves},
    {{Key::Paste}, "paste", "the residues of a paste at the cursor",
     [](Editor& e) {
       // The flag follows the result: a paste that reports false leaves nothing for Ctrl-U.
       if (pasteResidues(e, e.keyboard.pastedText())) markUndoable(e);
     }},
};
// clang-format on

// The row of the command of a first key; none for a key without one.
const Command* commandOf(uint8_t scanCode) {
  // startedBy refuses Key::None, so the empty second place in a one-key row never matches. The
  // first matching row wins, which is why two rows must not share a key.
  for (const Command& command : Commands)
    if (command.startedBy(scanCode)) return &command;
  return nullptr;
}

}  // namespace

void runFilerCommand(Editor& editor) {
  Console& console = editor.console;
  // The full window is set before the clear, and the colours too, so that the filer starts on a
  // whole screen in the text colours.
  console.setFullWindow();
  console.setForeground(editor.colours.textForeground);
  console.setBackground(editor.colours.background);
  console.clearWindow();
  runFiler(editor);
  restoreFullScreenAndKeep(editor);
}

// The redraw follows a refused or cancelled creation too: only translation and
// the duplicate command stop when createSequence says no.
void createSequenceCommand(Editor& editor) {
  // Kept across createSequence and put back before the redraw, which then lays the screen out
  // around the old position.
  const int position = editor.state.currentPosition;
  createSequence(editor, CreatePlacement::Ask);
  editor.state.currentPosition = position;
  redrawAll(editor, RedrawMode::Relayout);
}

// The span points into a constexpr array of static lifetime, so callers may keep it.
std::span<const Command> commandTable() {
  return Commands;
}

void runExtendedCommand(Editor& editor, uint8_t scanCode) {
  if (const Command* command = commandOf(firstKeyOf(scanCode))) command->run(editor);
}

// Looks the code up as it is, without firstKeyOf, so a second key counts here only if the table
// itself lists it.
bool hasCommand(uint8_t scanCode) {
  return commandOf(scanCode) != nullptr;
}

// Maps second keys as runExtendedCommand does, so both judge the same command; a code without a
// row gives false.
bool movesOnly(uint8_t scanCode) {
  const Command* command = commandOf(firstKeyOf(scanCode));
  return command && command->movesOnly;
}

// Only sets the flag: processKey still finishes its work for this key, and keyLoop tests the flag
// after that.
void quitQuestion(Editor& editor) {
  if (askYes(editor, "If you really want to quit you must type a Y")) {
    editor.state.quitRequested = true;
  }
}

void wipeAllSequences(Editor& editor) {
  // A lone sequence of length 0 or 1 counts as nothing to wipe, so no question is asked. The
  // table's records are numbered from 1.
  if (editor.table.count == 1 && editor.table[1].length < 2) return;
  if (!askYes(editor, "If you really want to wipe all of your sequences you must type a Y")) return;
  releaseAllSequences(editor);
  // The result is not checked: if no sequence was created the table stays empty, and processKey
  // returns early on a count of 0.
  createSequence(editor, CreatePlacement::Ask);
  redrawAll(editor, RedrawMode::Reset);
}

void duplicateSequence(Editor& editor) {
  if (!createSequence(editor, CreatePlacement::AtCurrent)) return;
  EditorState& s = editor.state;
  // The new record stands at the current place and its source one below. With 3 current, record 4
  // is copied into 3, then 4 becomes current, so the cursor stays with the source. A refused
  // creation has returned before this copy.
  editor.table[s.currentSequence] = editor.table[s.currentSequence + 1];
  ++s.currentSequence;
  redrawAll(editor, RedrawMode::Relayout);
}

void goToQuestion(Editor& editor) {
  openPrompt(editor);
  editor.console.write("GO-TO   Please enter a new position  >");
  const std::string text = readLine(editor, 16);
  // The status line comes back before the answer is checked, so the early return below leaves no
  // prompt behind.
  showStatus(editor);
  EditorState& s = editor.state;
  const std::optional<long> value = parseInteger(text);
  const int maxPosition = s.layout.maxPosition;
  // Rejects text that is no number, the present position and values outside 1 to maxPosition. What
  // passes fits an int, as maxPosition is one, so the cast below loses nothing.
  if (!value || *value == s.currentPosition || *value < 1 || *value > maxPosition) return;
  const int position = static_cast<int>(*value);
  // The last position has its own path: with a maxPosition of 500, 500 goes through lastPage and
  // windowBottom, 499 through goToPosition. The position is set after lastPage, so windowBottom
  // starts from it.
  if (position == maxPosition) {
    lastPage(editor);
    s.currentPosition = position;
    windowBottom(editor);
  } else {
    s.currentPosition = position;
    goToPosition(editor, position);
  }
  showStatus(editor);
}

void spaceEveryNth(Editor& editor) {
  if (editor.state.currentPosition >= editor.current().length) return;
  // n stays below half the length limit: as many digits as that has, five at least.
  const int digits = static_cast<int>(std::to_string(editor.limits.length / 2).size());
  // With a limit of 3000000 half is 1500000, so seven characters may be typed; with 8000 half has
  // four digits and five are still allowed.
  const std::string text = askLine(
      editor, "Insert a SPACE every nth position.  Enter a value for n.  Type <RET> to ignore",
      std::max(digits, 5));
  const std::optional<long> n = parseInteger(text);
  // With a limit of 20000, 9999 is accepted and 10000 is not. An empty or unreadable answer also
  // ends here, before anything changes or is marked.
  if (!n || *n < 1 || *n >= editor.limits.length / 2) return;
  spaceOut(editor, static_cast<int>(*n));
  markUndoable(editor);
}

}  // namespace koru
