#pragma once
// Turns the Console grid into the bytes that bring a terminal from what it shows to the grid:
// only the cells that changed, a colour code only when the colour changes, the cheapest cursor
// move, every code as its code-page-437 glyph in UTF-8. Writes into a string; the caller sends it.
//
// Where rows of the grid are rows the terminal shows, shifted up or down (a line scroll, a list
// that moves), and the terminal can move rows, it has the terminal move them (a scroll region and
// delete or insert line) and draws only what is new.
//
// The grid is shown from the terminal's top left, as much of it as the terminal has room for; the
// terminal's cells beyond it stay blank.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"

namespace koru {

// Whether a terminal of this TERM has scroll regions and insert and delete line (the VT102 and
// all that followed it); for a dumb or an unknown one, rows are never moved.
bool terminalMovesRows(std::string_view term);

class TerminalRenderer {
 public:
  // What a frame that repaints everything starts with: default colours, screen cleared.
  static constexpr std::string_view ClearScreen = "\x1b[0m\x1b[2J";

  // Appends the frame that shows `console` (nothing when nothing changed).
  void render(const Console& console, std::string& out);
  // The terminal's size (0: the console's, whatever it is). Another size, of the terminal or of
  // the console, makes the next frame a repaint.
  void setTerminalSize(int columns, int rows);
  // The terminal's screen is unknown (at the start, after a resize or a suspend): the next frame
  // clears it and draws every cell.
  void invalidate() { valid_ = false; }
  // Whether the terminal may be asked to move rows; until then it is not.
  void allowRowMoves(bool allowed) { rowMoves_ = allowed; }

 private:
  // Rows top to bottom of the terminal move by `shift` rows, up when it is positive; the rows
  // they leave are drawn anew.
  struct RowMove {
    int top = 0, bottom = 0, shift = 0;
  };
  // Sizes what the renderer keeps to the part of the console the terminal shows.
  void fit(const Console& console);
  RowMove cheapestRowMove(const Console& console);
  void moveRows(const RowMove& move, std::string& out);
  Cell* shownRow(int row) { return &shown_[static_cast<std::size_t>((row - 1) * columns_)]; }
  void drawCell(const Console& console, int column, int row, std::string& out);
  void moveTo(const Console& console, int column, int row, std::string& out);
  void setColour(uint8_t attribute, std::string& out);
  // Bytes that rewrite the unchanged cells from the cursor up to `column` of its row, or
  // `limit` + 1 when that costs more than `limit` or needs another colour.
  std::size_t rewriteCost(const Console& console, int column, std::size_t limit) const;

  int terminalColumns_ = 0, terminalRows_ = 0;  // as told
  // The console's size and the terminal's at the last frame, and the part of the grid it shows.
  int consoleColumns_ = 0, consoleRows_ = 0, screenColumns_ = 0, screenRows_ = 0;
  int columns_ = 0, rows_ = 0;
  // Row by row, what the terminal shows of the grid.
  std::vector<Cell> shown_;
  // False for a row that a row move has just cleared: what it shows is not known.
  std::vector<uint8_t> rowKnown_;
  // For finding moved rows: of the grid row each terminal row was drawn from.
  std::vector<uint64_t> shownHash_;
  // The row-move search's own, kept to spare it allocating on every frame.
  struct RowMoveSearch {
    std::vector<const Cell*> now;
    std::vector<uint64_t> nowHash;
    std::vector<uint8_t> changed;
    std::vector<int> matches;  // by shift + rows
    std::vector<std::size_t> weights;
    std::vector<int> shifts;
    std::vector<std::size_t> stay, fresh, moved;
  } search_;
  bool valid_ = false;
  bool rowMoves_ = false;
  uint64_t generation_ = 0;
  // The terminal's cursor, 0 when unknown (after a glyph in the last column, whose wrap is
  // pending), and its colours, -1 when unknown.
  int cursorColumn_ = 0, cursorRow_ = 0;
  int foreground_ = -1, background_ = -1;
};

}  // namespace koru
