#include "platform/terminal_renderer.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <limits>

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

// Screen coordinates stay below 1000.
std::size_t digits(int n) {
  return n >= 100 ? 3 : n >= 10 ? 2 : 1;
}

std::size_t cursorPositionLength(int column, int row) {
  if (row == 1 && column == 1) return 3;
  return 3 + digits(row) + (column != 1 ? 1 + digits(column) : 0);
}

std::size_t relativeMoveLength(int n) {
  return 3 + (n != 1 ? digits(n) : 0);
}

std::size_t rowBytes(int columns) {
  return sizeof(Cell) * static_cast<std::size_t>(columns);
}

// Of the bytes of a grid row's first `columns` cells, eight at a time.
uint64_t rowHash(const Cell* row, int columns) {
  const auto* bytes = reinterpret_cast<const char*>(row);
  const std::size_t size = rowBytes(columns);
  uint64_t hash = 1469598103934665603u;
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t word;
    std::memcpy(&word, bytes + i, 8);
    hash = (hash ^ word) * 1099511628211u;
  }
  if (i < size) {
    uint64_t word = 0;
    std::memcpy(&word, bytes + i, size - i);
    hash = (hash ^ word) * 1099511628211u;
  }
  return hash;
}

// The length in UTF-8 of each code's glyph.
const std::array<uint8_t, 256>& glyphLengths() {
  static const std::array<uint8_t, 256> lengths = [] {
    std::array<uint8_t, 256> table{};
    for (int code = 0; code < 256; ++code)
      table[code] = static_cast<uint8_t>(cp437Glyph(static_cast<uint8_t>(code)).size());
    return table;
  }();
  return lengths;
}

// About how many bytes bring a terminal row that shows `shown` (nullptr: not known) to `row`: the
// glyphs that differ, a cursor move before each run of them, a colour code where the colour
// changes. Good enough to choose between moving rows and drawing them.
std::size_t rowCost(const Cell* row, const Cell* shown, int columns) {
  const std::array<uint8_t, 256>& glyphLength = glyphLengths();
  std::size_t cost = 0;
  int gap = -1;  // unchanged cells since the last drawn one; -1 before the first
  unsigned attribute = 0x100;
  for (int c = 0; c < columns; ++c) {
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
    cost += glyphLength[row[c].glyph];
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

void TerminalRenderer::setTerminalSize(int columns, int rows) {
  terminalColumns_ = std::max(columns, 0);
  terminalRows_ = std::max(rows, 0);
}

void TerminalRenderer::fit(const Console& console) {
  const int screenColumns = terminalColumns_ > 0 ? terminalColumns_ : console.columns();
  const int screenRows = terminalRows_ > 0 ? terminalRows_ : console.rows();
  if (console.columns() == consoleColumns_ && console.rows() == consoleRows_ &&
      screenColumns == screenColumns_ && screenRows == screenRows_)
    return;
  consoleColumns_ = console.columns();
  consoleRows_ = console.rows();
  screenColumns_ = screenColumns;
  screenRows_ = screenRows;
  columns_ = std::min(consoleColumns_, screenColumns_);
  rows_ = std::min(consoleRows_, screenRows_);
  const auto rows = static_cast<std::size_t>(rows_);
  shown_.assign(rows * static_cast<std::size_t>(columns_), Cell{});
  rowKnown_.assign(rows, false);
  shownHash_.assign(rows, 0);
  search_.now.assign(rows, nullptr);
  search_.changed.assign(rows, false);
  search_.nowHash.assign(rows, 0);
  search_.matches.assign(2 * rows, 0);
  search_.weights.assign(2 * rows, 0);
  search_.shifts.reserve(2 * rows);
  for (auto* prefix : {&search_.stay, &search_.fresh, &search_.moved}) prefix->assign(rows + 1, 0);
  valid_ = false;
}

// Of the moves of a band of rows by a shift, the one that spares the most bytes. With the shift
// fixed, what a band spares is a part that depends only on its top plus one that depends only on
// its bottom: one pass over the bottoms, keeping the best top so far, finds it.
TerminalRenderer::RowMove TerminalRenderer::cheapestRowMove(const Console& console) {
  const int rows = rows_;
  const std::size_t bytes = rowBytes(columns_);
  auto& now = search_.now;
  auto& nowHash = search_.nowHash;
  auto& changed = search_.changed;
  auto& matches = search_.matches;
  auto& weights = search_.weights;
  auto& shifts = search_.shifts;
  auto& stay = search_.stay;
  auto& fresh = search_.fresh;
  auto& moved = search_.moved;
  int changes = 0;
  for (int r = 0; r < rows; ++r) {
    now[r] = &console.cell(1, r + 1);
    changed[r] = !rowKnown_[r] || std::memcmp(now[r], shownRow(r + 1), bytes) != 0;
    changes += changed[r];
  }
  if (changes < 2) return {};

  // The shifts that bring two changed rows or more onto rows the terminal shows drawn from the same
  // cells (moving one row never pays).
  std::fill(matches.begin(), matches.end(), 0);
  bool anyShift = false;
  auto sameCells = [&](int r, int from) {
    return from != r && rowKnown_[from] && nowHash[r] == shownHash_[from];
  };
  for (int r = 0; r < rows; ++r) {
    if (!changed[r]) continue;
    nowHash[r] = rowHash(now[r], columns_);
    for (int from = 0; from < rows; ++from)
      if (sameCells(r, from)) anyShift |= ++matches[static_cast<std::size_t>(from - r + rows)] >= 2;
  }
  if (!anyShift) return {};

  // Per row: the bytes to draw it where it stands, and from nothing. Prefix sums from here on.
  for (int r = 0; r < rows; ++r) {
    fresh[r + 1] = fresh[r] + rowCost(now[r], nullptr, columns_);
    const std::size_t inPlace =
        !changed[r] ? 0 : rowCost(now[r], rowKnown_[r] ? shownRow(r + 1) : nullptr, columns_);
    stay[r + 1] = stay[r] + inPlace;
  }
  shifts.clear();
  for (int shift = 1 - rows; shift < rows; ++shift)
    if (matches[static_cast<std::size_t>(shift + rows)] >= 2) shifts.push_back(shift);
  // Each shift weighed costs a pass over the grid. On the PC's screen every one is weighed; on a
  // larger one no more cells than there, those of the shifts that bring the most bytes into place.
  constexpr std::size_t MostCellsWeighed = (2 * ScreenRows - 1) * ScreenRows * ScreenColumns;
  const std::size_t mostShifts =
      std::max<std::size_t>(1, MostCellsWeighed / static_cast<std::size_t>(rows * columns_));
  if (shifts.size() > mostShifts) {
    std::fill(weights.begin(), weights.end(), 0);
    for (int r = 0; r < rows; ++r)
      if (changed[r])
        for (int from = 0; from < rows; ++from)
          if (sameCells(r, from))
            weights[static_cast<std::size_t>(from - r + rows)] += stay[r + 1] - stay[r];
    std::stable_sort(shifts.begin(), shifts.end(), [&](int a, int b) {
      return weights[static_cast<std::size_t>(a + rows)] >
             weights[static_cast<std::size_t>(b + rows)];
    });
    shifts.resize(mostShifts);
    std::sort(shifts.begin(), shifts.end());
  }
  using Bytes = std::ptrdiff_t;
  auto at = [](const std::vector<std::size_t>& prefix, int r) {
    return static_cast<Bytes>(prefix[r]);
  };
  auto place = [](int r) {  // the row's share of the scroll region and the cursor move to its top
    return static_cast<Bytes>(digits(r + 1) + cursorPositionLength(1, r + 1));
  };
  RowMove best;
  Bytes bestGain = 0;
  for (int shift : shifts) {
    // Row r shows, after the move, what row r + shift shows now.
    for (int r = 0; r < rows; ++r) {
      const int from = r + shift;
      const Cell* shown =
          from >= 0 && from < rows && rowKnown_[from] ? shownRow(from + 1) : nullptr;
      const std::size_t cost =
          shown && std::memcmp(now[r], shown, bytes) == 0 ? 0 : rowCost(now[r], shown, columns_);
      moved[r + 1] = moved[r] + cost;
    }
    // Rows top to bottom (0-based) spare top(top) + bottom(bottom) - fixed bytes: those drawn where
    // they stand, less the move and the rows drawn after it, moved ones and new ones.
    const int count = std::abs(shift);
    const Bytes fixed = static_cast<Bytes>(rowMoveLength(1, 1, count) - digits(1)) - place(0);
    auto topPart = [&](int t) {
      return shift > 0 ? at(moved, t) - at(stay, t) - place(t)
                       : at(moved, t + count) - at(fresh, t + count) + at(fresh, t) - at(stay, t) -
                             place(t);
    };
    auto bottomPart = [&](int b) {
      const Bytes region = at(stay, b + 1) - static_cast<Bytes>(digits(b + 1));
      return shift > 0
                 ? region - at(moved, b - count + 1) - at(fresh, b + 1) + at(fresh, b - count + 1)
                 : region - at(moved, b + 1);
    };
    // The first top (and for it the first bottom) that spares the most, as a search of every band
    // top by top would find it.
    Bytes bestTop = std::numeric_limits<Bytes>::min(), shiftGain = bestGain;
    int top = 0;
    for (int bottom = count; bottom < rows; ++bottom) {
      if (const Bytes part = topPart(bottom - count); part > bestTop) {
        bestTop = part;
        top = bottom - count;
      }
      if (const Bytes gain = bestTop + bottomPart(bottom) - fixed; gain > shiftGain) {
        shiftGain = gain;
        best = RowMove{top + 1, bottom + 1, shift};
      }
    }
    bestGain = shiftGain;
  }
  return best;
}

void TerminalRenderer::moveRows(const RowMove& move, std::string& out) {
  // Where the terminal is wider than the grid, the lines it brings in must be blank beyond the
  // grid as the rest of it is: in the default colours.
  if (screenColumns_ > columns_ && (foreground_ >= 0 || background_ >= 0)) {
    out += "\x1b[0m";
    foreground_ = background_ = -1;
  }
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
  auto take = [&](int r, int from) {
    std::copy_n(shownRow(from + 1), columns_, shownRow(r + 1));
    shownHash_[r] = shownHash_[from];
    rowKnown_[r] = rowKnown_[from];
  };
  if (move.shift > 0) {
    for (int r = top; r + count <= bottom; ++r) take(r, r + count);
    for (int r = bottom - count + 1; r <= bottom; ++r) rowKnown_[r] = false;
  } else {
    for (int r = bottom; r - count >= top; --r) take(r, r - count);
    for (int r = top; r < top + count; ++r) rowKnown_[r] = false;
  }
}

void TerminalRenderer::render(const Console& console, std::string& out) {
  fit(console);
  // A cursor beyond what the terminal shows waits at its edge.
  const int cursorColumn = std::min(console.screenCursorColumn(), columns_);
  const int cursorRow = std::min(console.screenCursorRow(), rows_);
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
    const std::size_t bytes = rowBytes(columns_);
    for (int i = 0; i < rows_; ++i) {
      const int row = i == 0 ? firstRow : (i < firstRow ? i : i + 1);
      const bool every = full || !rowKnown_[row - 1];
      const Cell* shown = shownRow(row);
      if (!every && std::memcmp(&console.cell(1, row), shown, bytes) == 0) continue;
      for (int column = 1; column <= columns_; ++column)
        if (every || !looksSame(console.cell(column, row), shown[column - 1]))
          drawCell(console, column, row, out);
      if (rowMoves_) shownHash_[row - 1] = rowHash(&console.cell(1, row), columns_);  // for moves
    }
    std::fill(rowKnown_.begin(), rowKnown_.end(), true);
  }
  moveTo(console, cursorColumn, cursorRow, out);
  valid_ = true;
  generation_ = console.generation();
}

void TerminalRenderer::drawCell(const Console& console, int column, int row, std::string& out) {
  const Cell& cell = console.cell(column, row);
  moveTo(console, column, row, out);
  Cell& shown = shownRow(row)[column - 1];
  // A blank needs only its background; it keeps the foreground that is set.
  if (isBlank(cell.glyph) && foreground_ >= 0 && backgroundOf(cell.attribute) == background_) {
    shown = Cell{cell.glyph, makeAttribute(foreground_, background_)};
  } else {
    setColour(cell.attribute, out);
    shown = cell;
  }
  out += cp437Glyph(cell.glyph);
  // After the last column of the grid the cursor is taken as unknown even where the terminal goes
  // on: on the PC's screen its wrap is pending, and where the next glyph goes varies.
  if (column < columns_) {
    ++cursorColumn_;
  } else {
    cursorColumn_ = cursorRow_ = 0;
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
