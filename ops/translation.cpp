// F4: translation of a nucleic-acid template, from the cursor on, into the protein line below it.
// Each codon gives three characters under its three bases: the one-letter form in a P line, the
// three-letter name in a T line.
#include <algorithm>
#include <array>

#include "editor/dialogue.h"
#include "editor/editing.h"
#include "editor/screen.h"
#include "ops/genetic_code.h"
#include "ops/ops_commands.h"
#include "ops/sequences.h"

namespace koru {

namespace {

constexpr std::string_view ReversedMessage = "You cannot translate in the reverse orientation";
constexpr std::string_view BeyondEndMessage = "You can't translate beyond the end of the template.";

bool isLeftover(uint8_t c) {
  return (c >= 'A' && c <= 'Z') || c == '*';
}

// False, after its message, when the template cannot be read from `position` on.
bool templateUsable(Editor& editor, const SequenceRecord& templ, int position) {
  if (templ.reversed) {
    showMessage(editor, ReversedMessage);
    return false;
  }
  if (templ.length - 2 < position) {
    showMessage(editor, BeyondEndMessage);
    return false;
  }
  return true;
}

// The nearest N sequence above `slot`, 0 when there is none.
int templateAbove(const Editor& editor, int slot) {
  for (int above = slot - 1; above >= 1; --above)
    if (editor.table[above].type == 'N') return above;
  return 0;
}

// Writes the translation of the template from `position` into the target's positions before
// `end`. A segment marker in the template is skipped inside a codon and leaves a blank in the
// target's column.
void writeTranslation(const GeneticCode& code, const SequenceRecord& templ, SequenceRecord& target,
                      int position, int end, CodonForm form) {
  int read = position;
  int out = position;
  if (residueAt(templ, position) == SegmentMarker) {
    ++read;
    ++out;
  }
  auto put = [&](uint8_t c) {
    if (out < end) target.residues[out] = c;
    ++out;
  };
  while (read + 2 < end) {
    std::array<uint8_t, 3> letters{};
    std::array<bool, 3> markerBefore{};
    for (int n = 0; n < 3; ++n) {
      while (residueAt(templ, read) == SegmentMarker) {
        markerBefore[n] = true;
        ++read;
      }
      letters[n] = upperCase(residueAt(templ, read++));
    }
    const CodonIndexes codon = parseCodon(letters[0], letters[1], letters[2]);
    const std::string_view text =
        codon.valid() ? std::string_view(lookUpCodon(code, codon, form)) : std::string_view("   ");
    for (int n = 0; n < 3; ++n) {
      if (markerBefore[n]) put(GapChar);
      put(static_cast<uint8_t>(text[static_cast<std::size_t>(n)]));
    }
  }
}

// Blanks what an earlier translation in another frame left just before the start, inside the
// target only: a template squeezed up to the start has cut the target there, and its end marker
// stays.
void cleanUpBeforeStart(SequenceRecord& target, int position) {
  const int k = target.type == 'T' ? position - 2 : position - 1;
  auto blank = [&](int p) {
    if (p >= 1 && p < target.length) target.residues[p] = GapChar;
  };
  if (k >= 1 && isLeftover(residueAt(target, k))) {
    blank(k);
    blank(k + 1);
  } else if (k + 1 >= 1 && isLeftover(residueAt(target, k + 1))) {
    blank(k + 1);
  }
}

}  // namespace

void translateSequence(Editor& editor) {
  EditorState& s = editor.state;
  const int position = s.currentPosition;
  const uint8_t currentType = editor.current().type;
  if (currentType == 'A') {
    showMessage(editor, "You can only translate sequences  of type  N ");
    return;
  }
  bool created = false;
  if (currentType == 'N') {
    if (!enoughMemory(editor, 1)) {
      showMessage(editor, "There's not enough memory to hold another sequence.");
      return;
    }
    if (!templateUsable(editor, editor.current(), position)) return;
    if (!createSequence(editor, CreatePlacement::AfterCurrent)) return;
    editor.current().type = 'P';
    created = true;
  }

  const int targetSlot = s.currentSequence;
  const int templateSlot = templateAbove(editor, targetSlot);
  if (templateSlot == 0) {
    showMessage(editor, "**  You have to have an N type sequence above your protein sequence  **");
    return;
  }
  SequenceRecord& target = editor.table[targetSlot];
  SequenceRecord& templ = editor.table[templateSlot];
  if (!templateUsable(editor, templ, position)) return;
  if (residueAt(target, position) == SegmentMarker) return;

  openPrompt(editor);
  editor.console.write("Translating... please stand-by.");
  statusColours(editor);

  closeGaps(templ, position);
  // The target takes the template's length; places it gains become blanks, so that neither its
  // old end marker nor the fill behind it stays inside the sequence.
  const int oldLength = target.length;
  const int length = templ.length;
  setLength(target, length);
  if (length > oldLength)
    std::fill(target.residues.data() + oldLength, target.residues.data() + length, GapChar);

  int end = position;
  while (end < length && target.residues[end] != SegmentMarker) ++end;
  std::fill(target.residues.data() + position, target.residues.data() + end, GapChar);
  const CodonForm form = target.type == 'T' ? CodonForm::ThreeLetter : CodonForm::OneLetter;
  writeTranslation(geneticCode(editor), templ, target, position, end, form);
  cleanUpBeforeStart(target, position);

  showStatus(editor);
  if (created) {
    s.currentPosition = position;
    redrawAll(editor, RedrawMode::Relayout);
    s.undoable = false;
  } else {
    drawSequence(editor, targetSlot);
    drawSequence(editor, templateSlot);
  }
}

}  // namespace koru
