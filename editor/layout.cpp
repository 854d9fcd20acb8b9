#include "editor/layout.h"

#include <algorithm>

namespace koru {

namespace {

constexpr int StatusRows = 2;   // the status line and the separator
constexpr int SummaryRows = 1;  // the mode name and the key summary

}  // namespace

ScreenLayout screenLayout(int columns, int rows, int sequenceCount, int lengthLimit) {
  ScreenLayout layout;
  layout.columns = columns;
  layout.rows = rows;
  layout.residuesPerLine = 10 * std::max((columns - ResidueColumn) / 10, 1);
  layout.groupRows = rows - StatusRows - SummaryRows;
  layout.firstShown = 1;
  layout.shownCount = std::clamp(sequenceCount, 1, std::max(layout.groupRows - 1, 1));
  layout.linesPerScreen = std::max(layout.groupRows / layout.groupHeight(), 1);
  layout.positionsPerScreen = layout.residuesPerLine * layout.linesPerScreen;
  layout.pageCount = (lengthLimit + layout.positionsPerScreen - 1) / layout.positionsPerScreen;
  layout.maxPosition = layout.positionsPerScreen * layout.pageCount;
  return layout;
}

}  // namespace koru
