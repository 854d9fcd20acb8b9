/*
 * Keeps a text screen as a grid of cells and writes to it through a current attribute, an output
 * window and a cursor, the last two held in screen coordinates. Most changes go through putCell,
 * which first draws the row's deferred cells and raises the generation only if the cell differs.
 * Deferred writes wait in a buffer per row until that row is written or the grid is read. Code
 * that uses cells_ directly must therefore see to the deferred cells and the generation itself.
 */
#include "platform/console.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace koru {

Console::Console(int columns, int rows) {
  resize(columns, rows);
}

void Console::resize(int columns, int rows) {
  columns_ = std::max(columns, 1);
  rows_ = std::max(rows, 1);
  cells_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), Cell{});
  // The buffers get a full row's length once, so deferred writes can index them by column - 1
  // without growing them.
  DeferredCells none;
  none.glyphs.resize(static_cast<std::size_t>(columns_));
  none.attributes.resize(static_cast<std::size_t>(columns_));
  deferred_.assign(static_cast<std::size_t>(rows_), none);
  deferredRows_ = 0;
  // Needs the new columns_ and rows_, against which setWindow checks its limits.
  setFullWindow();
  ++generation_;
}

void Console::setForeground(int colour) {
  // Keeps the background bits and replaces the low four: 0x17 with colour 12 becomes 0x1C.
  attribute_ = static_cast<uint8_t>((attribute_ & 0x70) | (colour & 0x0F));
}

void Console::setBackground(int colour) {
  attribute_ = static_cast<uint8_t>((attribute_ & 0x0F) | ((colour & 0x07) << 4));
}

void Console::setHighIntensity() {
  attribute_ = static_cast<uint8_t>(attribute_ | 0x08);
}
void Console::setLowIntensity() {
  attribute_ = static_cast<uint8_t>(attribute_ & ~0x08);
}

// A window that does not fit is ignored as a whole: the old window, cursor and pending wrap stay.
void Console::setWindow(int left, int top, int right, int bottom) {
  if (left < 1 || top < 1 || right > columns_ || bottom > rows_ || left > right || top > bottom)
    return;
  left_ = left;
  top_ = top;
  right_ = right;
  bottom_ = bottom;
  cursorX_ = left_;
  cursorY_ = top_;
  pendingWrap_ = false;
}

void Console::goTo(int column, int row) {
  const int x = left_ + column - 1;
  const int y = top_ + row - 1;
  if (x < left_ || x > right_ || y < top_ || y > bottom_) return;
  cursorX_ = x;
  cursorY_ = y;
  pendingWrap_ = false;
}

// A glyph written into the window's last column leaves the cursor there; only the next glyph wraps
// (and at the bottom scrolls), so that filling the last row of a window never scrolls it.
void Console::write(uint8_t glyph) {
  if (pendingWrap_) newLine();
  putCell(cursorX_, cursorY_, glyph, attribute_);
  if (cursorX_ < right_) {
    ++cursorX_;
  } else {
    pendingWrap_ = true;
  }
}

void Console::write(std::string_view bytes) {
  const int length = static_cast<int>(bytes.size());
  // Text that might wrap goes glyph by glyph. With the right edge at 80 and the cursor at 78,
  // three bytes end at 80 and take the fast path; four do not.
  if (pendingWrap_ || length == 0 || cursorX_ + length - 1 > right_) {
    for (char c : bytes) write(static_cast<uint8_t>(c));
    return;
  }
  // The text fits on the cursor's row of the window: no wrap, no scroll.
  if (isDeferred(cursorY_)) drawDeferredRow(cursorY_);
  // Writing through this pointer bypasses putCell. Cells still deferred for the row would later be
  // drawn over the text, hence the call above.
  Cell* cell = &cells_[index(cursorX_, cursorY_)];
  bool changed = false;
  for (char c : bytes) {
    const Cell now{static_cast<uint8_t>(c), attribute_};
    changed |= *cell != now;
    *cell++ = now;
  }
  if (changed) ++generation_;
  cursorX_ += length;
  // Leaves the same state as the glyph-by-glyph path does after filling the last column.
  if (cursorX_ > right_) {
    cursorX_ = right_;
    pendingWrap_ = true;
  }
}

void Console::writeNumber(long value, int width) {
  char text[24];
  const auto length = std::to_chars(text, text + sizeof text, value).ptr - text;
  // 42 in width 5 gets three blanks. A number wider than its field is written in full, and the pad
  // never exceeds the screen's width.
  auto pad = static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(width - length, 0, columns_));
  if (pad == 0) return write(std::string_view(text, static_cast<std::size_t>(length)));
  constexpr std::size_t MostPad = ScreenColumns;
  char padded[24 + MostPad];
  std::fill(padded, padded + std::min(pad, MostPad), ' ');
  // On a screen wider than the PC's, a wider pad goes first, 80 blanks at a time.
  for (; pad > MostPad; pad -= MostPad) write(std::string_view(padded, MostPad));
  // The pad is now between 1 and MostPad, so pad and digits fit the buffer.
  std::copy(text, text + length, padded + pad);
  write(std::string_view(padded, pad + static_cast<std::size_t>(length)));
}

void Console::newLine() {
  pendingWrap_ = false;
  cursorX_ = left_;
  if (cursorY_ < bottom_) {
    ++cursorY_;
  } else {
    scrollUp();
  }
}

void Console::scrollUp() {
  // The loop below reads cells_ directly, so deferred cells must be in the grid first.
  drawDeferredRows();
  // Runs from the top down, so each row is read before it is overwritten. Columns outside the
  // window stay put.
  for (int y = top_; y < bottom_; ++y)
    for (int x = left_; x <= right_; ++x) {
      const Cell& below = cells_[index(x, y + 1)];
      putCell(x, y, below.glyph, below.attribute);
    }
  for (int x = left_; x <= right_; ++x) putCell(x, bottom_, ' ', attribute_);
}

void Console::clearWindow() {
  for (int y = top_; y <= bottom_; ++y)
    for (int x = left_; x <= right_; ++x) putCell(x, y, ' ', attribute_);
  cursorX_ = left_;
  cursorY_ = top_;
  pendingWrap_ = false;
}

void Console::clearToLineEnd() {
  for (int x = cursorX_; x <= right_; ++x) putCell(x, cursorY_, ' ', attribute_);
}

// Returns the row's buffer with its range widened; the caller must then fill the new cells, which
// still hold old contents.
Console::DeferredCells& Console::deferCells(int column, int row, int length) {
  DeferredCells& deferred = deferred_[row - 1];
  const int first = column - 1, end = first + length;
  if (deferred.deferred) {
    // Held glyphs must be in the vectors before the range changes, because their place is reckoned
    // from deferred.first.
    if (deferred.held) copyHeldCells(deferred);
    const Cell* grid = &cells_[index(1, row)];
    const auto takeFromGrid = [&](int from, int to) {
      for (int i = from; i < to; ++i) {
        deferred.glyphs[i] = grid[i].glyph;
        deferred.attributes[i] = grid[i].attribute;
      }
    };
    // At most one of these calls copies anything, namely the gap between the ranges. With 10 to 20
    // deferred and 30 to 35 new, cells 20 to 29 come from the grid and the range becomes 10 to 35.
    // Touching or overlapping ranges have no gap.
    takeFromGrid(end, deferred.first);
    takeFromGrid(deferred.end, first);
    deferred.first = std::min(deferred.first, first);
    deferred.end = std::max(deferred.end, end);
  } else {
    deferred.first = first;
    deferred.end = end;
  }
  markDeferred(deferred);
  return deferred;
}

void Console::markDeferred(DeferredCells& deferred) {
  // A row deferred again must not be counted twice, since drawing it takes off only one.
  if (!deferred.deferred) ++deferredRows_;
  deferred.deferred = true;
  ++generation_;
}

void Console::putCellsDeferred(int column, int row, std::string_view glyphs, uint8_t attribute) {
  if (row < 1 || row > rows_ || column < 1 || column > columns_ || glyphs.empty()) return;
  // Cells beyond the right edge are cut off, not wrapped.
  const int length = std::min(static_cast<int>(glyphs.size()), columns_ - column + 1);
  DeferredCells& deferred = deferCells(column, row, length);
  std::memcpy(&deferred.glyphs[column - 1], glyphs.data(), static_cast<std::size_t>(length));
  std::memset(&deferred.attributes[column - 1], attribute, static_cast<std::size_t>(length));
}

void Console::putCellsDeferred(int column, int row, std::span<const Cell> cells) {
  if (row < 1 || row > rows_ || column < 1 || column > columns_ || cells.empty()) return;
  const int length = std::min(static_cast<int>(cells.size()), columns_ - column + 1);
  DeferredCells& deferred = deferCells(column, row, length);
  for (int i = 0; i < length; ++i) {
    deferred.glyphs[column - 1 + i] = cells[i].glyph;
    deferred.attributes[column - 1 + i] = cells[i].attribute;
  }
}

void Console::putHeldCellsDeferred(int column, int row, const uint8_t* glyphs, int length,
                                   uint8_t attribute) {
  if (row < 1 || row > rows_ || column < 1 || column > columns_ || length < 0) return;
  DeferredCells& deferred = deferred_[row - 1];
  const int first = column - 1;
  length = std::min(length, columns_ - first);
  // Cells deferred before these, on their left, are kept: then the glyphs are copied.
  if (deferred.deferred && deferred.first < first) {
    fillToRowEnd(deferCells(column, row, columns_ - first), first, glyphs, length, attribute);
    return;
  }
  // The new cells reach the row's end, so they cover whatever was deferred from here on and the
  // old range can simply be replaced. Only the pointer is stored.
  deferred.first = first;
  deferred.end = columns_;
  deferred.held = glyphs;
  deferred.heldLength = length;
  deferred.heldAttribute = attribute;
  markDeferred(deferred);
}

void Console::fillToRowEnd(DeferredCells& deferred, int first, const uint8_t* glyphs, int length,
                           uint8_t attribute) {
  // Callers have cut the length to the row, so the count of blanks cannot be negative.
  const int rowEnd = static_cast<int>(deferred.glyphs.size());
  std::memcpy(&deferred.glyphs[first], glyphs, static_cast<std::size_t>(length));
  std::memset(deferred.glyphs.data() + first + length, ' ',
              static_cast<std::size_t>(rowEnd - first - length));
  std::memset(&deferred.attributes[first], attribute, static_cast<std::size_t>(rowEnd - first));
}

void Console::copyHeldCells(DeferredCells& deferred) {
  fillToRowEnd(deferred, deferred.first, deferred.held, deferred.heldLength,
               deferred.heldAttribute);
  // From here on the vectors are the source, and the caller's glyphs are no longer needed.
  deferred.held = nullptr;
}

void Console::drawDeferredRow(int row) {
  DeferredCells& deferred = deferred_[row - 1];
  // Cleared before the cells are put: putCell draws a row still marked as deferred, and would call
  // back here without end.
  deferred.deferred = false;
  --deferredRows_;
  if (deferred.held) copyHeldCells(deferred);
  for (int i = deferred.first; i < deferred.end; ++i)
    putCell(i + 1, row, deferred.glyphs[i], deferred.attributes[i]);
}

void Console::drawDeferredRows() const {
  // Only a Console that is not const can hold deferred cells.
  auto& self = const_cast<Console&>(*this);
  // Stops as soon as no deferred row is left.
  for (int row = 1; deferredRows_ > 0 && row <= rows_; ++row)
    if (deferred_[row - 1].deferred) self.drawDeferredRow(row);
}

// The row is not checked and must lie between 1 and rows().
std::string Console::rowText(int row) const {
  drawDeferredRows();
  std::string text(static_cast<std::size_t>(columns_), ' ');
  const Cell* cells = &cells_[index(1, row)];
  for (int x = 0; x < columns_; ++x) text[x] = static_cast<char>(cells[x].glyph);
  return text;
}

}  // namespace koru
