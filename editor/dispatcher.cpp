/*
 * Maps the scan codes of two-byte keys to commands and runs them. runExtendedCommand turns a code
 * into its main key with firstKeyOf, searches one constant table and calls the function found
 * there. Edits that can be undone are wrapped so that state.undoable is set along with them. The
 * rest are commands that need a question or a redraw around work done elsewhere: they ask through
 * the dialogue functions, leave without a change on a refused answer, and finish by redrawing or
 * moving the cursor.
 */
#include "editor/dispatcher.h"

#include <string>

#include "database/database_commands.h"
#include "editor/cursor.h"
#include "editor/dialogue.h"
#include "editor/editing.h"
#include "editor/keys.h"
#include "editor/paste.h"
#include "editor/screen.h"
#include "editor/second_keys.h"
#include "files/files_commands.h"
#include "filer/filer.h"
#include "ops/genetic_code.h"
#include "ops/ops_commands.h"
#include "ops/sequences.h"
#include "print/print_commands.h"

namespace koru {

namespace {

using Command = void (*)(Editor&);

// One key and its command. A command takes nothing but the editor, so entries that need further
// arguments are lambdas without captures, which convert to this plain function pointer. Two keys
// for one command are two entries.
struct KeyBinding {
  uint8_t scanCode;
  Command command;
};

void markUndoable(Editor& editor) { editor.state.undoable = true; }

// Makes a plain Command from an edit by taking the edit as a template argument. The mark is set
// after the edit returns, even if the edit refused to do anything. A command listed in the table
// without this wrapper gets no mark from the table.
template <void (*Edit)(Editor&)>
void undoableEdit(Editor& editor) {
  Edit(editor);
  markUndoable(editor);
}

// Used after commands that take over the screen, such as help, printing and the filer. The full
// window is set before redrawAll so that the drawing is not confined to a window such a command
// left behind.
void restoreFullScreenAndKeep(Editor& editor) {
  editor.console.setFullWindow();
  redrawAll(editor, RedrawMode::Keep);
}

// The table of two-byte keys, in scan-code order of the key list users are given.
constexpr KeyBinding KeyBindings[] = {
    {Key::ShiftTab, undoableEdit<sixtyGaps>},
    {Key::AltQ, quitQuestion},
    {Key::F10, quitQuestion},
    {Key::AltW, wipeAllSequences},
    {Key::CtrlF2, wipeAllSequences},
    {Key::AltE, undoableEdit<extendToCursor>},
    {Key::AltR, restoreWorkspace},
    {Key::ShiftF9, restoreWorkspace},
    {Key::AltT, retypeSequence},
    {Key::AltF4, retypeSequence},
    {Key::AltI, [](Editor& e) { addSequence(e, SequenceSource::TextFile); }},
    {Key::AltF9, [](Editor& e) { addSequence(e, SequenceSource::TextFile); }},
    {Key::AltO, outputSequence},
    {Key::AltF10, outputSequence},
    {Key::AltP, [](Editor& e) { openPrintWindow(e); restoreFullScreenAndKeep(e); }},
    {Key::ShiftF7, [](Editor& e) { openPrintWindow(e); restoreFullScreenAndKeep(e); }},
    {Key::AltA, undoableEdit<advanceToCursor>},
    {Key::AltS, saveWorkspace},
    {Key::ShiftF10, saveWorkspace},
    {Key::AltD, deleteSequence},
    {Key::ShiftF2, deleteSequence},
    {Key::AltF, [](Editor& e) { runFilerCommand(e); }},
    {Key::ShiftF3, [](Editor& e) { runFilerCommand(e); }},
    {Key::AltG, geneticCodeWindow},
    {Key::AltF3, geneticCodeWindow},
    {Key::AltH, [](Editor& e) { showHelp(e, HelpMode::Edit); restoreFullScreenAndKeep(e); }},
    {Key::F3, [](Editor& e) { showHelp(e, HelpMode::Edit); restoreFullScreenAndKeep(e); }},
    {Key::AltX, writeAlignmentFile},
    {Key::AltC, createSequenceCommand},
    {Key::AltF8, createSequenceCommand},
    {Key::AltB, renumberSequence},
    {Key::CtrlF3, renumberSequence},
    {Key::AltN, renameSequence},
    {Key::CtrlF4, renameSequence},
    {Key::AltM, moveSequence},
    {Key::ShiftF8, moveSequence},
    {Key::F1, [](Editor& e) {
       // On the end marker or beyond there is nothing to space out, and the undoable mark stays as
       // it was.
       if (e.state.currentPosition < e.current().length) {
         spaceOut(e, 3);
         markUndoable(e);
       }
     }},
    {Key::F2, undoableEdit<removeSpacesToMarker>},
    {Key::F4, [](Editor& e) {
       // Here the mark is set before the command runs, unlike in undoableEdit.
       markUndoable(e);
       translateSequence(e);
     }},
    {Key::F5, complementSequence},
    {Key::F6, [](Editor& e) { matchSequences(e, MatchKind::MatchLine); }},
    {Key::ShiftF6, [](Editor& e) { matchSequences(e, MatchKind::DifferenceLine); }},
    {Key::F7, blockCommand},
    {Key::F8, findText},
    {Key::F9, undoableEdit<replaceCharacter>},
    {Key::Home, lineStart},
    {Key::Up, cursorUp},
    {Key::PageUp, pageUp},
    {Key::Left, cursorLeft},
    {Key::Right, cursorRight},
    {Key::End, lineEnd},
    {Key::Down, cursorDown},
    {Key::PageDown, pageDown},
    {Key::Ins, toggleInsertMode},
    {Key::Del, undoableEdit<deleteAtCursor>},
    {Key::ShiftF4, duplicateSequence},
    {Key::ShiftF5, toggleOrientation},
    {Key::CtrlF1, [](Editor& e) { putSequences(e, 2); drawLabels(e); }},
    {Key::CtrlF10, [](Editor& e) { putSequences(e, 1); drawLabels(e); }},
    {Key::CtrlF5, undoableEdit<capitalsToEnd>},
    {Key::CtrlF6, undoableEdit<smallLettersToEnd>},
    {Key::CtrlF9, [](Editor& e) { addSequence(e, SequenceSource::Database); }},
    {Key::AltF1, spaceEveryNth},
    {Key::AltF2, undoableEdit<removeDigitsAndSpaces>},
    {Key::AltF5, reverseSequence},
    {Key::AltF7, joinSequences},
    {Key::CtrlLeft, tenLeft},
    {Key::CtrlRight, tenRight},
    {Key::CtrlEnd, windowBottom},
    {Key::CtrlPageDown, lastPage},
    {Key::CtrlHome, windowTop},
    {Key::AltMinus, [](Editor& e) {
       typeCharacter(e, SegmentMarker);
       markUndoable(e);
     }},
    {Key::AltEquals, goToQuestion},
    {Key::CtrlPageUp, firstPage},
    {Key::Paste, [](Editor& e) {
       // The mark depends on the result, so a paste that reports no change leaves it alone.
       if (pasteResidues(e, e.keyboard.pastedText())) markUndoable(e);
     }},
};

}  // namespace

void runFilerCommand(Editor& editor) {
  Console& console = editor.console;
  console.setFullWindow();
  // The colours are set before clearWindow so that the cleared screen takes them, and the whole
  // editing screen is drawn again once the filer returns.
  console.setForeground(editor.colours.textForeground);
  console.setBackground(editor.colours.background);
  console.clearWindow();
  runFiler(editor);
  restoreFullScreenAndKeep(editor);
}

// The redraw follows a refused or cancelled creation too: only translation and
// the duplicate command stop when createSequence says no.
void createSequenceCommand(Editor& editor) {
  const int position = editor.state.currentPosition;
  createSequence(editor, CreatePlacement::Ask);
  // The position is put back before the redraw, so the new layout is built around the place the
  // user was at and not around one left by createSequence.
  editor.state.currentPosition = position;
  redrawAll(editor, RedrawMode::Relayout);
}

// The table is searched from the top and the first match wins, so a second entry for the same code
// would never run. A code without an entry does nothing.
void runExtendedCommand(Editor& editor, uint8_t scanCode) {
  scanCode = firstKeyOf(scanCode);
  for (const KeyBinding& binding : KeyBindings) {
    if (binding.scanCode == scanCode) {
      binding.command(editor);
      return;
    }
  }
}

bool hasCommand(uint8_t scanCode) {
  for (const KeyBinding& binding : KeyBindings)
    if (binding.scanCode == scanCode) return true;
  return false;
}

// Tells pure cursor keys from the rest. The list is kept by hand beside the table, so a new
// movement key has to be entered in both places. The go-to question is not counted, although it
// moves the cursor, since it opens a prompt.
bool movesOnly(uint8_t scanCode) {
  using namespace Key;
  switch (firstKeyOf(scanCode)) {
    case Home: case Up: case PageUp: case Left: case Right: case End: case Down: case PageDown:
    case CtrlLeft: case CtrlRight: case CtrlEnd: case CtrlPageDown: case CtrlHome: case CtrlPageUp:
      return true;
    default:
      return false;
  }
}

void quitQuestion(Editor& editor) {
  if (askYes(editor, "If you really want to quit you must type a Y")) {
    // Only a flag is set; nothing is closed or saved here.
    editor.state.quitRequested = true;
  }
}

void wipeAllSequences(Editor& editor) {
  // A length below 2 means the one sequence holds just its end marker, so there is nothing to wipe
  // and no question is asked.
  if (editor.table.count == 1 && editor.table[1].length < 2) return;
  if (!askYes(editor, "If you really want to wipe all of your sequences you must type a Y")) return;
  // The old sequences are released before the new one is made, and the Reset redraw comes last,
  // when the table has its new content.
  releaseAllSequences(editor);
  createSequence(editor, CreatePlacement::Ask);
  redrawAll(editor, RedrawMode::Reset);
}

void duplicateSequence(Editor& editor) {
  if (!createSequence(editor, CreatePlacement::AtCurrent)) return;
  EditorState& s = editor.state;
  // The new record took the current place and pushed the original one further: with sequence 3
  // current, the original is now 4 and is copied into 3. The increment then keeps the cursor on
  // the original. If createSequence refuses, nothing has moved and nothing is copied.
  editor.table[s.currentSequence] = editor.table[s.currentSequence + 1];
  ++s.currentSequence;
  redrawAll(editor, RedrawMode::Relayout);
}

void goToQuestion(Editor& editor) {
  openPrompt(editor);
  editor.console.write("GO-TO   Please enter a new position  >");
  // The answer is typed on the prompt row itself, without an answer row. Sixteen characters hold a
  // sign and the 15 digits that parseInteger accepts.
  const std::string text = readLine(editor, 16);
  showStatus(editor);
  EditorState& s = editor.state;
  const std::optional<long> value = parseInteger(text);
  // The range is checked while the value is still a long, so the narrowing to int below cannot
  // change it. The current position counts as no request.
  if (!value || *value == s.currentPosition || *value < 1 || *value > s.maxPosition) return;
  const int position = static_cast<int>(*value);
  if (position == s.maxPosition) {
    // The last position is reached by way of the last page and its bottom cell instead of
    // goToPosition.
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
  const std::string text = askLine(
      editor,
      "Insert a SPACE every nth position.  Enter a value for n.  Type <RET> to ignore", 5);
  const std::optional<long> n = parseInteger(text);
  // An empty answer gives no number, which is how <RET> ignores the question. The accepted values
  // run from 1 to just below half of MaxLength.
  if (!n || *n < 1 || *n >= MaxLength / 2) return;
  spaceOut(editor, static_cast<int>(*n));
  markUndoable(editor);
}

}  // namespace koru
