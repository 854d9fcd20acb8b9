/*
 * Computes the screen layout in one pass, each figure resting on those set before it, with
 * minimums that keep the divisors above zero.
 */
#include "editor/layout.h"

#include <algorithm>

#include "common/grouped_number.h"

namespace koru {

namespace {

constexpr int StatusRows = 2;   // the status line and the separator
constexpr int SummaryRows = 1;  // the mode name and the key summary

}  // namespace

ScreenLayout screenLayout(int columns, int rows, int sequenceCount, int lengthBound,
                          int firstShown) {
  const int count = std::max(sequenceCount, 1);
  ScreenLayout layout;
  layout.columns = columns;
  layout.rows = rows;
  layout.numberWidth = std::max(decimalDigits(count), 2);
  layout.residueColumn = NumberColumn + layout.numberWidth;
  layout.residuesPerLine = 10 * std::max((columns - layout.residueColumn) / 10, 1);
  layout.groupRows = rows - StatusRows - SummaryRows;
  layout.shownCount = std::clamp(count, 1, std::max(layout.groupRows - 1, 1));
  // The range is valid because shownCount never exceeds count. With 30 sequences and 22 group
  // rows, 21 are shown and a firstShown of 15 becomes 10.
  layout.firstShown = std::clamp(firstShown, 1, count - layout.shownCount + 1);
  layout.linesPerScreen = std::max(layout.groupRows / layout.groupHeight(), 1);
  layout.positionsPerScreen = layout.residuesPerLine * layout.linesPerScreen;
  // Rounds up: a bound of 1000 at 180 positions a page gives 6 pages, so maxPosition is 1080.
  layout.pageCount = (lengthBound + layout.positionsPerScreen - 1) / layout.positionsPerScreen;
  layout.maxPosition = layout.positionsPerScreen * layout.pageCount;
  return layout;
}

}  // namespace koru
