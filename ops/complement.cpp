// F5: the reverse complement of a nucleic-acid sequence, as a new sequence below it.
#include "editor/dialogue.h"
#include "editor/screen.h"
#include "ops/ops_commands.h"
#include "ops/sequences.h"

namespace koru {

namespace {

// Returns the complementary letter in the same case. A gives T, never U, and a character without a
// case here, such as N, stays as it is.
uint8_t complementOf(uint8_t residue) {
  switch (residue) {
    case 'A':
      return 'T';
    case 'C':
      return 'G';
    case 'G':
      return 'C';
    case 'T':
      return 'A';
    case 'U':
      return 'A';
    case 'R':
      return 'Y';
    case 'Y':
      return 'R';
    case 'a':
      return 't';
    case 'c':
      return 'g';
    case 'g':
      return 'c';
    case 't':
      return 'a';
    case 'u':
      return 'a';
    case 'r':
      return 'y';
    case 'y':
      return 'r';
    default:
      return residue;
  }
}

}  // namespace

// Builds the new sequence by reading the current one from its last residue back to its first.
void complementSequence(Editor& editor) {
  EditorState& s = editor.state;
  if (editor.count() >= editor.limits.sequences) {
    showMessage(editor, "There's no room left to create a complement.");
    return;
  }
  if (!enoughMemory(editor, 1)) {
    showMessage(editor, "There's not enough memory to hold another sequence.");
    return;
  }
  if (editor.current().type != 'N') {
    showMessage(editor, "You can only complement a Nucleic Acid sequence.");
    return;
  }
  const int length = editor.current().length;
  // The length counts the end marker, so 1 means an empty sequence.
  if (length == 1) return;

  // Both are saved first because createSequence makes the new sequence the current one.
  const int position = s.currentPosition;
  const int source = s.currentSequence;
  if (!createSequence(editor, CreatePlacement::AfterCurrent)) return;
  const SequenceRecord& original = editor.table[source];
  SequenceRecord& complement = editor.current();
  complement.reversed = original.reversed;
  setLength(complement, length);
  // With length 5, j = 1 reads residue 4 and j = 4 reads residue 1, so AACG becomes CGTT.
  for (int j = 1; j < length; ++j)
    complement.residues[j] = complementOf(original.residues[length - j]);
  s.currentPosition = position;
  redrawAll(editor, RedrawMode::Relayout);
}

}  // namespace koru
