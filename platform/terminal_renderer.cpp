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

// Of a grid row's bytes, eight at a time.
uint64_t rowHash(const Cell* row) {
  static_assert(sizeof(Cell) * ScreenColumns % 8 == 0);
  uint64_t hash = 1469598103934665603u;
  for (std::size_t i = 0; i < sizeof(Cell) * ScreenColumns; i += 8) {
    uint64_t word;
    std::memcpy(&word, reinterpret_cast<const char*>(row) + i, 8);
    hash = (hash ^ word) * 1099511628211u;
  }
  return hash;
}

// About how many bytes bring a terminal row that shows `shown` (nullptr: not known) to `row`: the
// glyphs that differ, a cursor move before each run of them, a colour code where the colour
// changes. Good enough to choose between moving rows and drawing them.
std::size_t rowCost(const Cell* row, const Cell* shown) {
  std::size_t cost = 0;
  int gap = -1;  // unchanged cells since the last drawn one; -1 before the first
  unsigned attribute = 0x100;
  for (int c = 0; c < ScreenColumns; ++c) {
    if (shown && looksSame(row[c], shown[c])) {
      if (gap >= 0) ++gap;
      continue;
    }
    cost += gap < 0 || gap > 5 ? 5 : static_cast<std::size_t>(gap);
    gap = 0;
    if (row[c].attribute != attribute) {
      cost += 5;
      attribute = row[c].attribute;
    }
    cost += cp437Glyph(row[c].glyph).size();
  }
  return cost;
}

// ESC [ top ; bottom r, ESC [ top H, ESC [ n M or L, ESC [ r.
std::size_t rowMoveLength(int top, int bottom, int count) {
  return 4 + digits(top) + digits(bottom) + cursorPositionLength(1, top) +
         relativeMoveLength(count) + 3;
}

}  // namespace

bool terminalMovesRows(std::string_view term) {
  for (std::string_view family :
       {"xterm", "screen", "tmux",  "rxvt",  "urxvt",   "Eterm",     "linux",  "vt102", "vt220",
        "vt320", "vt420",  "vt520", "st-",   "stterm",  "alacritty", "foot",   "kitty", "konsole",
        "gnome", "vte",    "putty", "iterm", "wezterm", "mlterm",    "contour"})
    if (term.starts_with(family)) return true;
  return term == "st";
}

TerminalRenderer::RowMove TerminalRenderer::cheapestRowMove(const Console& console) const {
  std::array<const Cell*, ScreenRows> now{};
  std::array<bool, ScreenRows> changed{};
  int changes = 0;
  for (int r = 0; r < ScreenRows; ++r) {
    now[r] = &console.cell(1, r + 1);
    changed[r] = !rowKnown_[r] || std::memcmp(now[r], shown_[r].data(), sizeof shown_[r]) != 0;
    changes += changed[r];
  }
  if (changes < 2) return {};

  // The shifts that bring two changed rows or more onto rows the terminal shows drawn from the same
  // cells (moving one row never pays).
  std::array<int, 2 * ScreenRows> matches{};
  bool anyShift = false;
  for (int r = 0; r < ScreenRows; ++r) {
    if (!changed[r]) continue;
    const uint64_t hash = rowHash(now[r]);
    for (int from = 0; from < ScreenRows; ++from)
      if (from != r && rowKnown_[from] && hash == shownHash_[from])
        anyShift |= ++matches[static_cast<std::size_t>(from - r + ScreenRows)] >= 2;
  }
  if (!anyShift) return {};

  // Per row: the bytes to draw it where it stands, and from nothing. Prefix sums from here on.
  std::array<std::size_t, ScreenRows + 1> stay{}, fresh{}, moved{};
  for (int r = 0; r < ScreenRows; ++r) {
    fresh[r + 1] = fresh[r] + rowCost(now[r], nullptr);
    const std::size_t inPlace =
        !changed[r] ? 0 : rowCost(now[r], rowKnown_[r] ? shown_[r].data() : nullptr);
    stay[r + 1] = stay[r] + inPlace;
  }
  auto sum = [](const auto& prefix, int first, int last) {  // rows first .. last, 0-based
    return prefix[last + 1] - prefix[first];
  };
  RowMove best;
  std::size_t bestGain = 0;
  for (int shift = 1 - ScreenRows; shift < ScreenRows; ++shift) {
    if (matches[static_cast<std::size_t>(shift + ScreenRows)] < 2) continue;
    // Row r shows, after the move, what row r + shift shows now.
    for (int r = 0; r < ScreenRows; ++r) {
      const int from = r + shift;
      const bool known = from >= 0 && from < ScreenRows && rowKnown_[from];
      moved[r + 1] = moved[r] + rowCost(now[r], known ? shown_[from].data() : nullptr);
    }
    const int count = std::abs(shift);
    for (int top = 0; top + count < ScreenRows; ++top) {
      for (int bottom = top + count; bottom < ScreenRows; ++bottom) {
        const std::size_t before = sum(stay, top, bottom);
        const std::size_t after =
            rowMoveLength(top + 1, bottom + 1, count) +
            (shift > 0 ? sum(moved, top, bottom - count) + sum(fresh, bottom - count + 1, bottom)
                       : sum(fresh, top, top + count - 1) + sum(moved, top + count, bottom));
        if (after < before && before - after > bestGain) {
          bestGain = before - after;
          best = RowMove{top + 1, bottom + 1, shift};
        }
      }
    }
  }
  return best;
}

void TerminalRenderer::moveRows(const RowMove& move, std::string& out) {
  const int count = std::abs(move.shift);
  out += "\x1b[";
  appendNumber(out, move.top);
  out += ';';
  appendNumber(out, move.bottom);
  out += 'r';
  appendCursorPosition(out, 1, move.top);
  appendRelativeMove(out, count, move.shift > 0 ? 'M' : 'L');
  out += "\x1b[r";
  // The reset puts the cursor home on xterm, not on every terminal (pyte leaves it): the next
  // move is a full cursor position. The colours stay.
  cursorColumn_ = cursorRow_ = 0;
  const int top = move.top - 1, bottom = move.bottom - 1;
  if (move.shift > 0) {
    for (int r = top; r + count <= bottom; ++r) {
      shown_[r] = shown_[r + count];
      shownHash_[r] = shownHash_[r + count];
      rowKnown_[r] = rowKnown_[r + count];
    }
    for (int r = bottom - count + 1; r <= bottom; ++r) rowKnown_[r] = false;
  } else {
    for (int r = bottom; r - count >= top; --r) {
      shown_[r] = shown_[r - count];
      shownHash_[r] = shownHash_[r - count];
      rowKnown_[r] = rowKnown_[r - count];
    }
    for (int r = top; r < top + count; ++r) rowKnown_[r] = false;
  }
}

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
    if (!full && rowMoves_) {
      const RowMove move = cheapestRowMove(console);
      if (move.shift != 0) moveRows(move, out);
    }
    // The row of the terminal's cursor first: changes gather where the user works.
    const int firstRow = cursorRow_ > 0 ? cursorRow_ : 1;
    for (int i = 0; i < ScreenRows; ++i) {
      const int row = i == 0 ? firstRow : (i < firstRow ? i : i + 1);
      const bool every = full || !rowKnown_[row - 1];
      if (!every && std::memcmp(&console.cell(1, row), shown_[row - 1].data(),
                                sizeof(Cell) * ScreenColumns) == 0)
        continue;
      for (int column = 1; column <= ScreenColumns; ++column)
        if (every || !looksSame(console.cell(column, row), shown_[row - 1][column - 1]))
          drawCell(console, column, row, out);
      if (rowMoves_) shownHash_[row - 1] = rowHash(&console.cell(1, row));  // for the moves only
    }
    rowKnown_.fill(true);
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
