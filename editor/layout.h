#pragma once
// How the editing screen is shared between the sequences' lines and the rulers. One function
// makes the layout from the screen's size, the number of sequences and the length limit; the
// screen, the cursor, block marking and GO-TO all read that one layout.
//
// For a screen of C columns and R rows and N sequences:
// - rows 1 and 2 are the status line and the separator, row R the mode name, the key summary and
//   the message line; the R - 3 rows between, from row 3 on, hold the line groups;
// - the name column (name, type, number, arrow) starts every sequence row: columns 1 to 16, and
//   one more for each digit of N beyond two; a line holds as many tens of residues as fit in the
//   columns after it, at least one ten;
// - a line group is one line of every sequence shown and a ruler under them; all N are shown when
//   N + 1 rows fit, else R - 4 of them, from the first one shown on, in a single group: a window
//   onto the sequences;
// - G = (R - 3) div (shown + 1) line groups, at least one; P = G lines of residues per page;
//   pages = the length bound divided by P, rounded up; the last position is P times the pages.
// On 80 x 25 a line holds 60 residues and the groups share 22 rows: G = 22 div (N + 1).

namespace koru {

// The screen column of residue column c of a line is residueColumn + c: the columns before are
// the name column, ResidueColumn of them while the sequence numbers have at most two digits.
constexpr int ResidueColumn = 16;
// The columns of the name column before the sequence number: the name, its type letter.
constexpr int NumberColumn = 14;
// The screen row of the first line group.
constexpr int FirstGroupRow = 3;

struct ScreenLayout {
  int columns = 0;  // the screen's size
  int rows = 0;
  int numberWidth = 2;                // the digits of the sequence numbers
  int residueColumn = ResidueColumn;  // the arrow's column; the residues follow it
  int residuesPerLine = 0;
  int groupRows = 0;           // the rows of the line groups, from FirstGroupRow on
  int firstShown = 1;          // the first sequence shown
  int shownCount = 1;          // how many are shown, one after the other
  int linesPerScreen = 0;      // G: the line groups, each one line of every shown sequence
  int positionsPerScreen = 0;  // P: the positions of a sequence that a page shows
  int pageCount = 0;
  int maxPosition = 0;  // the last position of the last page

  // The rows of one line group: a line of each shown sequence and the ruler.
  int groupHeight() const { return shownCount + 1; }
  int lastShown() const { return firstShown + shownCount - 1; }
  bool shows(int slot) const { return slot >= firstShown && slot <= lastShown(); }
  bool showsAll(int count) const { return firstShown == 1 && shownCount >= count; }
  // Screen row of line `line` (1-based) of the shown sequence `slot`.
  int sequenceRow(int slot, int line) const {
    return FirstGroupRow + (line - 1) * groupHeight() + slot - firstShown;
  }
  int rulerRow(int line) const { return FirstGroupRow - 1 + line * groupHeight(); }
  int firstRow(int slot) const { return sequenceRow(slot, 1); }
  int lastRow(int slot) const { return sequenceRow(slot, linesPerScreen); }
  // The last row of the last shown sequence.
  int bottomRow() const { return lastRow(lastShown()); }
  // The row of the mode name, the key summary and the messages.
  int summaryRow() const { return rows; }

  // The sequence of a row of the line groups, 0 on a ruler row.
  int slotAtRow(int row) const {
    const int inGroup = (row - FirstGroupRow + 1) % groupHeight();
    return inGroup == 0 ? 0 : firstShown - 1 + inGroup;
  }
  // The lines of the groups above a row of the line groups.
  int linesAbove(int row) const { return (row - FirstGroupRow + 1) / groupHeight(); }
  bool isRulerRow(int row) const { return slotAtRow(row) == 0; }
};

// The layout of a screen of `columns` x `rows` cells for `sequenceCount` sequences (taken as 1
// when there are none) whose positions go up to `lengthBound`. When not all of them fit, the
// window shows sequences from `firstShown` on, or the last ones when fewer follow it.
ScreenLayout screenLayout(int columns, int rows, int sequenceCount, int lengthBound,
                          int firstShown = 1);

}  // namespace koru
