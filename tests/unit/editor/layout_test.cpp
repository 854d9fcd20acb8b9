/*
 * Checks how a screen's size and the number of sequences decide what one page shows. Tables of
 * expected values go through screenLayout; expectLayout compares sizes and page counts, while the
 * later tests ask the returned layout about single rows. The expectations share one model: two
 * status rows at the top, a summary on the last row, and between them groups of one line per shown
 * sequence plus a ruler.
 */
#include "editor/layout.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "savefile/sequence_record.h"

namespace koru {
namespace {

struct Case {
  int columns, rows, count;
  // The expected results. groups is compared with linesPerScreen, since a group shows one line of
  // each sequence, and positions is residuesPerLine times groups.
  int residuesPerLine, groups, positions, pages, maxPosition;
};

std::string describe(const Case& c) {
  return std::to_string(c.columns) + " x " + std::to_string(c.rows) + ", " +
         std::to_string(c.count) + " sequences";
}

void expectLayout(const Case& c, int lengthLimit = MaxLength) {
  const ScreenLayout layout = screenLayout(c.columns, c.rows, c.count, lengthLimit);
  EXPECT_EQ(layout.residuesPerLine, c.residuesPerLine) << describe(c);
  EXPECT_EQ(layout.linesPerScreen, c.groups) << describe(c);
  EXPECT_EQ(layout.positionsPerScreen, c.positions) << describe(c);
  EXPECT_EQ(layout.pageCount, c.pages) << describe(c);
  EXPECT_EQ(layout.maxPosition, c.maxPosition) << describe(c);
}

TEST(ScreenLayout, OnEightyByTwentyFiveLinesHoldSixtyAndGroupsShareTwentyTwoRows) {
  // Of 25 rows, 22 are left for groups of count + 1 rows: 4 sequences give 22 / 5 = 4 groups,
  // hence 4 x 60 = 240 positions. Pages round up so that the last one reaches the length limit:
  // one sequence needs 28 pages of 660, as 27 end at 17820. maxPosition is the end of that last
  // page, 18480, and so may pass the limit.
  const Case table[] = {
      {80, 25, 1, 60, 11, 660, 28, 18480}, {80, 25, 2, 60, 7, 420, 43, 18060},
      {80, 25, 3, 60, 5, 300, 60, 18000},  {80, 25, 4, 60, 4, 240, 75, 18000},
      {80, 25, 5, 60, 3, 180, 100, 18000}, {80, 25, 6, 60, 3, 180, 100, 18000},
      {80, 25, 7, 60, 2, 120, 150, 18000}, {80, 25, 8, 60, 2, 120, 150, 18000},
      {80, 25, 9, 60, 2, 120, 150, 18000}, {80, 25, 10, 60, 2, 120, 150, 18000},
      {80, 25, 11, 60, 1, 60, 300, 18000}, {80, 25, 12, 60, 1, 60, 300, 18000},
      {80, 25, 13, 60, 1, 60, 300, 18000}, {80, 25, 14, 60, 1, 60, 300, 18000},
      {80, 25, 15, 60, 1, 60, 300, 18000}, {80, 25, 16, 60, 1, 60, 300, 18000},
      {80, 25, 17, 60, 1, 60, 300, 18000}, {80, 25, 18, 60, 1, 60, 300, 18000},
      {80, 25, 19, 60, 1, 60, 300, 18000}, {80, 25, 20, 60, 1, 60, 300, 18000},
      {80, 25, 21, 60, 1, 60, 300, 18000},
  };
  for (const Case& c : table) expectLayout(c);
}

TEST(ScreenLayout, NoSequencesAreLaidOutAsOne) {
  // Taken literally, a count of 0 would give 22 groups of a ruler alone.
  expectLayout({80, 25, 0, 60, 11, 660, 28, 18480});
}

TEST(ScreenLayout, LargerScreensHoldTheTensThatFitAndFillEveryRowWithGroups) {
  // Rows that do not fill a group stay unused: 26 rows leave 23, still 7 groups of three, and only
  // the 27th row makes the eighth.
  const Case table[] = {
      // 184 columns after the names hold 18 tens; 47 rows between the status and the summary.
      {200, 50, 1, 180, 23, 4140, 5, 20700},
      {200, 50, 3, 180, 11, 1980, 10, 19800},
      {200, 50, 21, 180, 2, 360, 50, 18000},
      // A ten that does not fit whole is left out: 70 of the 73 columns.
      {89, 30, 21, 70, 1, 70, 258, 18060},
      {86, 25, 1, 70, 11, 770, 24, 18480},
      {81, 26, 2, 60, 7, 420, 43, 18060},
      {80, 26, 2, 60, 7, 420, 43, 18060},
      {80, 27, 2, 60, 8, 480, 38, 18240},
  };
  for (const Case& c : table) expectLayout(c);
}

TEST(ScreenLayout, ALongerLengthLimitGivesMorePages) {
  expectLayout({80, 25, 1, 60, 11, 660, 152, 100320}, 100000);
}

TEST(ScreenLayout, ShowsEverySequenceWhenTheirLinesAndARulerFit) {
  for (const auto& [rows, count, shown] : {std::tuple{25, 21, 21},
                                           {25, 1, 1},
                                           {50, 46, 46},
                                           {25, 22, 21},
                                           {25, 40, 21},
                                           {50, 60, 46}}) {
    // The ruler takes one row, so 25 rows show at most 22 - 1 = 21 sequences and 50 rows at most
    // 47 - 1 = 46.
    const ScreenLayout layout = screenLayout(80, rows, count, MaxLength);
    EXPECT_EQ(layout.firstShown, 1) << rows << " rows, " << count;
    EXPECT_EQ(layout.shownCount, shown) << rows << " rows, " << count;
    if (shown < count) {
      EXPECT_EQ(layout.linesPerScreen, 1) << rows << " rows, " << count;
    }
  }
}

// The rows of the sequences' lines and the rulers, as the screen shows them.
TEST(ScreenLayout, PlacesTheLinesAndRulersBetweenTheStatusRowsAndTheSummary) {
  struct Rows {
    int columns, rows, count;
    int lastSequenceRow, lastRulerRow, summaryRow;
  };
  const Rows table[] = {
      {80, 25, 1, 23, 24, 25},   // 11 lines and 11 rulers fill rows 3 to 24
      {80, 25, 2, 22, 23, 25},   // row 24 stays empty
      {80, 25, 21, 23, 24, 25},  // the sequences on rows 3 to 23, the single ruler on 24
      {200, 50, 3, 45, 46, 50},  // 11 groups of four rows from row 3
  };
  for (const Rows& r : table) {
    const ScreenLayout layout = screenLayout(r.columns, r.rows, r.count, MaxLength);
    const std::string where = std::to_string(r.rows) + " rows, " + std::to_string(r.count);
    EXPECT_EQ(layout.bottomRow(), r.lastSequenceRow) << where;
    EXPECT_EQ(layout.rulerRow(layout.linesPerScreen), r.lastRulerRow) << where;
    EXPECT_EQ(layout.summaryRow(), r.summaryRow) << where;
  }
}

TEST(ScreenLayout, TellsTheSequenceAndLineOfEveryRowOfTheGroups) {
  const ScreenLayout layout = screenLayout(80, 25, 3, MaxLength);  // groups of four rows
  struct Place {
    int row, slot, linesAbove;
  };
  // The values follow from (row - 2) / 4, which gives linesAbove, with the slot as remainder: row
  // 21 gives 4 and 3. A ruler has slot 0 and already counts its own group as above it, so row 6
  // has one.
  const Place table[] = {{3, 1, 0}, {4, 2, 0},  {5, 3, 0},  {6, 0, 1},
                         {7, 1, 1}, {10, 0, 2}, {21, 3, 4}, {22, 0, 5}};
  for (const Place& p : table) {
    EXPECT_EQ(layout.slotAtRow(p.row), p.slot) << "row " << p.row;
    EXPECT_EQ(layout.isRulerRow(p.row), p.slot == 0) << "row " << p.row;
    EXPECT_EQ(layout.linesAbove(p.row), p.linesAbove) << "row " << p.row;
    // sequenceRow is the inverse, with lines counted from 1; rulers are left out because slot 0 is
    // no sequence.
    if (p.slot != 0) {
      EXPECT_EQ(layout.sequenceRow(p.slot, p.linesAbove + 1), p.row) << "row " << p.row;
    }
  }
  EXPECT_EQ(layout.firstRow(2), 4);
  EXPECT_EQ(layout.lastRow(2), 20);
  EXPECT_EQ(layout.rulerRow(1), 6);
}

}  // namespace
}  // namespace koru
