#include "app/dispatcher.h"

#include <string>

#include "database/database_commands.h"
#include "editor/cursor.h"
#include "editor/dialogue.h"
#include "editor/editing.h"
#include "editor/key_codes.h"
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

struct KeyBinding {
  uint8_t scanCode;
  Command command;
};

void markUndoable(Editor& editor) { editor.state.undoable = true; }

template <void (*Edit)(Editor&)>
void undoableEdit(Editor& editor) {
  Edit(editor);
  markUndoable(editor);
}

void restoreFullScreenAndKeep(Editor& editor) {
  editor.console.setFullWindow();
  redrawAll(editor, RedrawMode::Keep);
}

// The table of two-byte keys, in scan-code order of the key list users are given.
constexpr KeyBinding KeyBindings[] = {
    {15, undoableEdit<sixtyGaps>},
    {16, quitQuestion},
    {68, quitQuestion},
    {17, wipeAllSequences},
    {95, wipeAllSequences},
    {18, undoableEdit<extendToCursor>},
    {19, restoreWorkspace},
    {92, restoreWorkspace},
    {20, retypeSequence},
    {107, retypeSequence},
    {23, [](Editor& e) { addSequence(e, SequenceSource::TextFile); }},
    {112, [](Editor& e) { addSequence(e, SequenceSource::TextFile); }},
    {24, outputSequence},
    {113, outputSequence},
    {25, [](Editor& e) { openPrintWindow(e); restoreFullScreenAndKeep(e); }},
    {90, [](Editor& e) { openPrintWindow(e); restoreFullScreenAndKeep(e); }},
    {30, undoableEdit<advanceToCursor>},
    {31, saveWorkspace},
    {93, saveWorkspace},
    {32, deleteSequence},
    {85, deleteSequence},
    {33, [](Editor& e) { runFilerCommand(e); }},
    {86, [](Editor& e) { runFilerCommand(e); }},
    {34, geneticCodeWindow},
    {106, geneticCodeWindow},
    {35, [](Editor& e) { showHelp(e, HelpMode::Edit); restoreFullScreenAndKeep(e); }},
    {61, [](Editor& e) { showHelp(e, HelpMode::Edit); restoreFullScreenAndKeep(e); }},
    {45, writeAlignmentFile},
    {46, createSequenceCommand},
    {111, createSequenceCommand},
    {48, renumberSequence},
    {96, renumberSequence},
    {49, renameSequence},
    {97, renameSequence},
    {50, moveSequence},
    {91, moveSequence},
    {59, [](Editor& e) {
       if (e.state.currentPosition < e.current().length) {
         spaceOut(e, 3);
         markUndoable(e);
       }
     }},
    {60, undoableEdit<removeSpacesToMarker>},
    {62, [](Editor& e) {
       markUndoable(e);
       translateSequence(e);
     }},
    {63, complementSequence},
    {64, [](Editor& e) { matchSequences(e, MatchKind::MatchLine); }},
    {89, [](Editor& e) { matchSequences(e, MatchKind::DifferenceLine); }},
    {65, blockCommand},
    {66, findText},
    {67, undoableEdit<replaceCharacter>},
    {71, lineStart},
    {72, cursorUp},
    {73, pageUp},
    {75, cursorLeft},
    {77, cursorRight},
    {79, lineEnd},
    {80, cursorDown},
    {81, pageDown},
    {82, toggleInsertMode},
    {83, undoableEdit<deleteAtCursor>},
    {87, duplicateSequence},
    {88, toggleOrientation},
    {94, [](Editor& e) { putSequences(e, 2); drawLabels(e); }},
    {103, [](Editor& e) { putSequences(e, 1); drawLabels(e); }},
    {98, undoableEdit<capitalsToEnd>},
    {99, undoableEdit<smallLettersToEnd>},
    {102, [](Editor& e) { addSequence(e, SequenceSource::Database); }},
    {104, spaceEveryNth},
    {105, undoableEdit<removeDigitsAndSpaces>},
    {108, reverseSequence},
    {110, joinSequences},
    {115, tenLeft},
    {116, tenRight},
    {117, windowBottom},
    {118, lastPage},
    {119, windowTop},
    {130, [](Editor& e) {
       typeCharacter(e, SegmentMarker);
       markUndoable(e);
     }},
    {131, goToQuestion},
    {132, firstPage},
    {PasteScanCode, [](Editor& e) {
       if (pasteResidues(e, e.keyboard.pastedText())) markUndoable(e);
     }},
};

}  // namespace

void runFilerCommand(Editor& editor) {
  Console& console = editor.console;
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
  const int position = editor.state.currentPosition;
  createSequence(editor, CreatePlacement::Ask);
  editor.state.currentPosition = position;
  redrawAll(editor, RedrawMode::Relayout);
}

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

bool movesOnly(uint8_t scanCode) {
  using namespace keys::scan;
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
    editor.state.quitRequested = true;
  }
}

void wipeAllSequences(Editor& editor) {
  if (editor.table.count == 1 && editor.table[1].length < 2) return;
  if (!askYes(editor, "If you really want to wipe all of your sequences you must type a Y")) return;
  releaseAllSequences(editor);
  createSequence(editor, CreatePlacement::Ask);
  redrawAll(editor, RedrawMode::Reset);
}

void duplicateSequence(Editor& editor) {
  if (!createSequence(editor, CreatePlacement::AtCurrent)) return;
  EditorState& s = editor.state;
  editor.table[s.currentSequence] = editor.table[s.currentSequence + 1];
  ++s.currentSequence;
  redrawAll(editor, RedrawMode::Relayout);
}

void goToQuestion(Editor& editor) {
  openPrompt(editor);
  editor.console.write("GO-TO   Please enter a new position  >");
  const std::string text = readLine(editor, 16);
  showStatus(editor);
  EditorState& s = editor.state;
  const std::optional<long> value = parseInteger(text);
  if (!value || *value == s.currentPosition || *value < 1 || *value > s.maxPosition) return;
  const int position = static_cast<int>(*value);
  if (position == s.maxPosition) {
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
  if (!n || *n < 1 || *n >= MaxLength / 2) return;
  spaceOut(editor, static_cast<int>(*n));
  markUndoable(editor);
}

}  // namespace koru
