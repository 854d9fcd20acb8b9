#pragma once
// The editing screen: status line, separator, line groups with rulers, mode name and key summary.

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "editor/editor.h"

namespace koru {

// Colour states.
void statusColours(Editor& editor);
void textColours(Editor& editor);
void promptColours(Editor& editor);
void fieldColours(Editor& editor);
// The attribute of a cell of a residue line: the text colours, with the residue's own colour
// when residue colours are on.
uint8_t residueCellAttribute(const Editor& editor, const SequenceRecord& record, uint8_t residue);

// Remakes the layout for the console's size and the count, with the current sequence in view.
void computeLayout(Editor& editor);
// With option w, remakes it when the current sequence has grown into the last page. (The other
// sequences are measured by redrawAll.)
bool growLengthBound(Editor& editor);  // true when it grew

void redrawAll(Editor& editor, RedrawMode mode);
// Places the window by scrollMode and rewrites the rulers; draws no residues, nor the status
// numbers, which the sequences' drawing rewrites.
void drawWindowFrame(Editor& editor, int page);
// Rewrites the residue lines of sequence `slot` for the current window, if it shows the sequence.
void drawSequence(Editor& editor, int slot);
void drawAllSequences(Editor& editor);
void drawLabels(Editor& editor);
// Rewrites the arrow before the residues on every line of sequence `slot`.
void drawOrientationArrows(Editor& editor, int slot);
void showStatus(Editor& editor);
// Sequence, position and page from the cursor and the window; update also writes them.
void computeStatusNumbers(Editor& editor);
void updateStatusNumbers(Editor& editor);
void drawSeparatorLine(Editor& editor);
void repaintMarkedBlock(Editor& editor);
// Rewrites the residues [from, to) of the current sequence that the window shows, in `attribute`,
// or in the residue colours when there is none; deferred, as the residue rows are.
void paintCurrentResidues(Editor& editor, int from, int to, std::optional<uint8_t> attribute);
void drawFramedWindow(Editor& editor, int x1, int y1, int x2, int y2, std::string_view title);
// Puts the hardware cursor on the cursor cell.
void placeCursor(Editor& editor);

// While one lives, no record may change: the residue rows drawn read the records' bytes only when
// they are drawn, so page after page turned while keys wait copies no residues. At its end the
// rows are drawn.
class RecordsHeldStill {
 public:
  explicit RecordsHeldStill(Editor& editor)
      : editor_(editor), wasHeld_(std::exchange(editor.recordsHeldStill, true)) {}
  ~RecordsHeldStill() {
    editor_.recordsHeldStill = wasHeld_;
    if (!wasHeld_) editor_.console.drawDeferredRows();
  }
  RecordsHeldStill(const RecordsHeldStill&) = delete;
  RecordsHeldStill& operator=(const RecordsHeldStill&) = delete;

 private:
  Editor& editor_;
  const bool wasHeld_;
};

}  // namespace koru
