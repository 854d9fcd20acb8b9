#include "platform/terminal_renderer.h"

#include <cstdlib>
#include <cstring>

#include "platform/cp437.h"

namespace koru {
namespace {

static_assert(sizeof(Cell) == 2, "rows are compared as bytes");

// The PC orders its colours black, blue, green, cyan, red, magenta, brown, light grey; ANSI
// orders them black, red, green, yellow, blue, magenta, cyan, white.
constexpr int AnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

int foregroundOf(uint8_t attribute) {
  return attribute & 0x0F;
}
int backgroundOf(uint8_t attribute) {
  return (attribute >> 4) & 0x07;
}

// Bright colours (8 to 15) as the aixterm codes 90 to 97, which every terminal of today and the
// Linux console show bright; bold would only thicken the glyph on many of them.
int foregroundCode(int colour) {
  return (colour < 8 ? 30 : 90) + AnsiColour[colour & 7];
}
int backgroundCode(int colour) {
  return 40 + AnsiColour[colour & 7];
}

bool isBlank(uint8_t glyph) {
  return glyph == ' ' || glyph == 0;
}

// A blank cell shows only its background.
bool looksSame(const Cell& a, const Cell& b) {
  if (isBlank(a.glyph) && isBlank(b.glyph))
    return backgroundOf(a.attribute) == backgroundOf(b.attribute);
  return a == b;
}

void appendNumber(std::string& out, int n) {
  out += std::to_string(n);
}

void appendCursorPosition(std::string& out, int column, int row) {
  out += "\x1b[";
  if (row != 1 || column != 1) appendNumber(out, row);
  if (column != 1) {
    out += ';';
    appendNumber(out, column);
  }
  out += 'H';
}

// ESC [ n <final>, with n left out when it is 1.
void appendRelativeMove(std::string& out, int n, char final) {
  out += "\x1b[";
  if (n != 1) appendNumber(out, n);
  out += final;
}

// Screen coordinates stay below 100.
std::size_t digits(int n) {
  return n >= 10 ? 2 : 1;
}

std::size_t cursorPositionLength(int column, int row) {
  if (row == 1 && column == 1) return 3;
  return 3 + digits(row) + (column != 1 ? 1 + digits(column) : 0);
}

std::size_t relativeMoveLength(int n) {
  return 3 + (n != 1 ? digits(n) : 0);
}

}  // namespace

void TerminalRenderer::render(const Console& console, std::string& out) {
  const int cursorColumn = console.screenCursorColumn();
  const int cursorRow = console.screenCursorRow();
  if (valid_ && console.generation() == generation_ && cursorColumn == cursorColumn_ &&
      cursorRow == cursorRow_)
    return;
  const bool full = !valid_;
  if (full) {
    out += ClearScreen;
    foreground_ = background_ = -1;
    cursorColumn_ = cursorRow_ = 0;
  }
  if (full || console.generation() != generation_) {
    // The row of the terminal's cursor first: changes gather where the user works.
    const int firstRow = cursorRow_ > 0 ? cursorRow_ : 1;
    for (int i = 0; i < ScreenRows; ++i) {
      const int row = i == 0 ? firstRow : (i < firstRow ? i : i + 1);
      if (!full && std::memcmp(&console.cell(1, row), shown_[row - 1].data(),
                               sizeof(Cell) * ScreenColumns) == 0)
        continue;
      for (int column = 1; column <= ScreenColumns; ++column)
        if (full || !looksSame(console.cell(column, row), shown_[row - 1][column - 1]))
          drawCell(console, column, row, out);
    }
  }
  moveTo(console, cursorColumn, cursorRow, out);
  valid_ = true;
  generation_ = console.generation();
}

void TerminalRenderer::drawCell(const Console& console, int column, int row, std::string& out) {
  const Cell& cell = console.cell(column, row);
  moveTo(console, column, row, out);
  // A blank needs only its background; it keeps the foreground that is set.
  if (isBlank(cell.glyph) && foreground_ >= 0 && backgroundOf(cell.attribute) == background_) {
    shown_[row - 1][column - 1] = Cell{cell.glyph, makeAttribute(foreground_, background_)};
  } else {
    setColour(cell.attribute, out);
    shown_[row - 1][column - 1] = cell;
  }
  out += cp437Glyph(cell.glyph);
  if (column < ScreenColumns) {
    ++cursorColumn_;
  } else {
    cursorColumn_ = cursorRow_ = 0;  // the wrap is pending: where the next glyph goes varies
  }
}

std::size_t TerminalRenderer::rewriteCost(const Console& console, int column,
                                          std::size_t limit) const {
  std::size_t cost = 0;
  for (int c = cursorColumn_; c < column; ++c) {
    const Cell& cell = console.cell(c, cursorRow_);
    const bool sameColours = backgroundOf(cell.attribute) == background_ &&
                             (isBlank(cell.glyph) || foregroundOf(cell.attribute) == foreground_);
    if (!sameColours) return limit + 1;
    cost += cp437Glyph(cell.glyph).size();
    if (cost > limit) return limit + 1;
  }
  return cost;
}

void TerminalRenderer::moveTo(const Console& console, int column, int row, std::string& out) {
  if (column == cursorColumn_ && row == cursorRow_) return;
  const bool known = cursorRow_ > 0;
  std::size_t best = cursorPositionLength(column, row);
  enum class Move { Position, Rewrite, Forward, Back, Return, NextLine, Up, Down };
  Move move = Move::Position;
  auto consider = [&](std::size_t cost, Move m) {
    if (cost < best) {
      best = cost;
      move = m;
    }
  };
  if (known && row == cursorRow_) {
    if (column == 1) consider(1, Move::Return);
    if (column > cursorColumn_) {
      consider(relativeMoveLength(column - cursorColumn_), Move::Forward);
      consider(rewriteCost(console, column, best), Move::Rewrite);
    } else {
      consider(relativeMoveLength(cursorColumn_ - column), Move::Back);
    }
  } else if (known && column == cursorColumn_) {
    consider(relativeMoveLength(std::abs(row - cursorRow_)),
             row > cursorRow_ ? Move::Down : Move::Up);
  } else if (known && column == 1 && row == cursorRow_ + 1) {
    consider(2, Move::NextLine);
  }
  switch (move) {
    case Move::Position:
      appendCursorPosition(out, column, row);
      break;
    case Move::Rewrite:
      for (int c = cursorColumn_; c < column; ++c) out += cp437Glyph(console.cell(c, row).glyph);
      break;
    case Move::Forward:
      appendRelativeMove(out, column - cursorColumn_, 'C');
      break;
    case Move::Back:
      appendRelativeMove(out, cursorColumn_ - column, 'D');
      break;
    case Move::Return:
      out += '\r';
      break;
    case Move::NextLine:
      out += "\r\n";
      break;
    case Move::Up:
      appendRelativeMove(out, cursorRow_ - row, 'A');
      break;
    case Move::Down:
      appendRelativeMove(out, row - cursorRow_, 'B');
      break;
  }
  cursorColumn_ = column;
  cursorRow_ = row;
}

void TerminalRenderer::setColour(uint8_t attribute, std::string& out) {
  const int foreground = foregroundOf(attribute);
  const int background = backgroundOf(attribute);
  const bool changeForeground = foreground != foreground_;
  const bool changeBackground = background != background_;
  if (!changeForeground && !changeBackground) return;
  out += "\x1b[";
  if (changeForeground) appendNumber(out, foregroundCode(foreground));
  if (changeForeground && changeBackground) out += ';';
  if (changeBackground) appendNumber(out, backgroundCode(background));
  out += 'm';
  foreground_ = foreground;
  background_ = background;
}

}  // namespace koru
