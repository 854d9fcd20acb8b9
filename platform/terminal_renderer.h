#pragma once
// Turns the Console grid into the bytes that bring a terminal from what it shows to the grid:
// only the cells that changed, a colour code only when the colour changes, the cheapest cursor
// move, every code as its code-page-437 glyph in UTF-8. Writes into a string; the caller sends it.
//
// Where rows of the grid are rows the terminal shows, shifted up or down (a line scroll, a list
// that moves), and the terminal can move rows, it has the terminal move them (a scroll region and
// delete or insert line) and draws only what is new.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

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
  RowMove cheapestRowMove(const Console& console) const;
  void moveRows(const RowMove& move, std::string& out);
  void drawCell(const Console& console, int column, int row, std::string& out);
  void moveTo(const Console& console, int column, int row, std::string& out);
  void setColour(uint8_t attribute, std::string& out);
  // Bytes that rewrite the unchanged cells from the cursor up to `column` of its row, or
  // `limit` + 1 when that costs more than `limit` or needs another colour.
  std::size_t rewriteCost(const Console& console, int column, std::size_t limit) const;

  std::array<std::array<Cell, ScreenColumns>, ScreenRows> shown_{};
  // False for a row that a row move has just cleared: what it shows is not known.
  std::array<bool, ScreenRows> rowKnown_{};
  // For finding moved rows: of the grid row each terminal row was drawn from.
  std::array<uint64_t, ScreenRows> shownHash_{};
  bool valid_ = false;
  bool rowMoves_ = false;
  uint64_t generation_ = 0;
  // The terminal's cursor, 0 when unknown (after a glyph in the last column, whose wrap is
  // pending), and its colours, -1 when unknown.
  int cursorColumn_ = 0, cursorRow_ = 0;
  int foreground_ = -1, background_ = -1;
};

}  // namespace koru
