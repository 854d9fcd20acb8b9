#pragma once
// The text screen as a grid of cells, 80 x 25 unless told another size. Drawing code writes here;
// a backend (the real terminal) sends the difference to the terminal. The grid is the truth.
//
// The model is that of a PC text console: a current attribute, an output window to which writing,
// clearing and scrolling are confined (positions inside it count from 1), and a cursor that is
// both the write position and the cursor the user sees.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace koru {

// The size of the PC's screen, and of the grid unless it is told another.
constexpr int ScreenColumns = 80;
constexpr int ScreenRows = 25;

struct Cell {
  uint8_t glyph = ' ';       // code page 437
  uint8_t attribute = 0x07;  // bits 0-3 foreground, bits 4-6 background
  bool operator==(const Cell&) const = default;
};

inline uint8_t makeAttribute(int foreground, int background) {
  return static_cast<uint8_t>((foreground & 0x0F) | ((background & 0x07) << 4));
}

class Console {
 public:
  explicit Console(int columns = ScreenColumns, int rows = ScreenRows);

  // The screen's size.
  int columns() const { return columns_; }
  int rows() const { return rows_; }
  // The grid becomes this size (at least 1 x 1), every cell blank in light grey on black, the
  // window the full screen, the cursor at its top left; deferred cells are dropped.
  void resize(int columns, int rows);

  // Colours: the foreground keeps 4 bits (8 is the intensity bit), the background 3.
  void setForeground(int colour);
  void setBackground(int colour);
  void setHighIntensity();  // sets bit 3 of the foreground
  void setLowIntensity();   // clears it
  uint8_t attribute() const { return attribute_; }
  void setAttribute(uint8_t attribute) { attribute_ = attribute; }

  // The output window, in screen coordinates (1-based, inclusive). The cursor goes to its top left.
  void setWindow(int left, int top, int right, int bottom);
  void setFullWindow() { setWindow(1, 1, columns_, rows_); }
  int windowLeft() const { return left_; }
  int windowTop() const { return top_; }
  int windowRight() const { return right_; }
  int windowBottom() const { return bottom_; }

  // Cursor inside the window (1-based); positions outside the window are ignored.
  void goTo(int column, int row);
  int cursorColumn() const { return cursorX_ - left_ + 1; }
  int cursorRow() const { return cursorY_ - top_ + 1; }
  // The cursor in screen coordinates.
  int screenCursorColumn() const { return cursorX_; }
  int screenCursorRow() const { return cursorY_; }

  // Every byte is a glyph: no byte is taken as a control character. Writing wraps at the window's
  // right edge and scrolls the window at its bottom.
  void write(std::string_view bytes);
  void write(uint8_t glyph);
  void writeNumber(long value, int width = 0);  // right-aligned in `width` columns
  void newLine();  // to column 1 of the next row, scrolling at the bottom
  void writeLine(std::string_view bytes) {
    write(bytes);
    newLine();
  }
  void clearWindow();     // in the current attribute; cursor to the top left
  void clearToLineEnd();  // from the cursor to the window's right edge
  void scrollUp();        // the window's rows move up one, its last row is cleared

  // Writes one cell in screen coordinates without moving the cursor or looking at the window.
  void putCell(int column, int row, uint8_t glyph, uint8_t attribute) {
    if (column < 1 || column > columns_ || row < 1 || row > rows_) return;
    if (isDeferred(row)) drawDeferredRow(row);
    Cell& c = cells_[index(column, row)];
    if (c.glyph == glyph && c.attribute == attribute) return;
    c = Cell{glyph, attribute};
    ++generation_;
  }

  // Writes `glyphs` from `column` on in one colour, as putCell does, but only when the row is next
  // read or written: a row drawn again and again while keys are waiting is copied, not drawn, and
  // the grid that anyone sees is the same.
  void putCellsDeferred(int column, int row, std::string_view glyphs, uint8_t attribute);
  // The same for cells of their own colours.
  void putCellsDeferred(int column, int row, std::span<const Cell> cells);
  // As putCellsDeferred, then blanks to the row's end, but the glyphs are not copied: they are read
  // when the row is drawn and must stay as they are until then. drawDeferredRows() draws now.
  void putHeldCellsDeferred(int column, int row, const uint8_t* glyphs, int length,
                            uint8_t attribute);
  // Deferred cells are part of the grid: drawing them changes nothing a reader could tell, so the
  // readers do it.
  void drawDeferredRows() const;

  const Cell& cell(int column, int row) const {
    if (deferredRows_) drawDeferredRows();
    return cells_[index(column, row)];
  }
  // The glyphs of a screen row as bytes (for tests and the terminal backend).
  std::string rowText(int row) const;

  // Counts every change to the grid; the backend compares it to know whether to look for changes.
  uint64_t generation() const { return generation_; }

 private:
  // A row's deferred cells, by column - 1: those from `first` to before `end`. They stand in the
  // vectors, a row long; or, when `held` is set, the first `heldLength` glyphs are those at `held`
  // and blanks follow, all in `heldAttribute`.
  struct DeferredCells {
    bool deferred = false;
    int first = 0, end = 0;
    std::vector<uint8_t> glyphs, attributes;
    const uint8_t* held = nullptr;
    int heldLength = 0;
    uint8_t heldAttribute = 0;
  };
  std::size_t index(int column, int row) const {
    return static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(columns_) +
           static_cast<std::size_t>(column - 1);
  }
  bool isDeferred(int row) const { return deferredRows_ && deferred_[row - 1].deferred; }
  // Makes room for `length` cells from `column` on among the row's deferred cells. Cells deferred
  // before stay; the cells between them and these are taken from the grid as it is.
  DeferredCells& deferCells(int column, int row, int length);
  void markDeferred(DeferredCells& deferred);
  void drawDeferredRow(int row);
  // Glyphs from column first + 1 on, then blanks to the row's end, all in one colour.
  static void fillToRowEnd(DeferredCells& deferred, int first, const uint8_t* glyphs, int length,
                           uint8_t attribute);
  static void copyHeldCells(DeferredCells& deferred);

  int columns_, rows_;
  std::vector<DeferredCells> deferred_;  // by row - 1
  int deferredRows_ = 0;                 // how many of them are deferred
  std::vector<Cell> cells_;              // row by row
  uint8_t attribute_ = 0x07;
  int left_ = 1, top_ = 1, right_ = ScreenColumns, bottom_ = ScreenRows;
  int cursorX_ = 1, cursorY_ = 1;
  bool pendingWrap_ = false;
  uint64_t generation_ = 0;
};

}  // namespace koru
