#include "editor/screen.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/grouped_number.h"
#include "editor/cursor.h"
#include "editor/residue_colours.h"

namespace koru {

namespace {

constexpr uint8_t RulerDash = 0xC4;
constexpr uint8_t RulerTick = 0xD9;
constexpr uint8_t ForwardArrow = 16;
constexpr uint8_t ReverseArrow = 17;
constexpr const char* KeySummary =
    "F1=space F2=Delspace F3=Help F4=Trans F6=Match F7=Blck F8=Find F10=QUIT";
constexpr const char* CopyToText =
    "COPY TO? ... navigate to insertion point and type F7,  <RET> ... <ESC> to abort";

// Without colour display the intensity bit is masked off, so 15 becomes 7. statusColours sets that
// same bit, which keeps labels and numbers brighter than residues.
int textForeground(const Editor& editor) {
  int foreground = editor.colours.textForeground;
  if (!editor.state.colourDisplay) foreground &= 0x07;
  return foreground;
}

// Room for `size` cells of a line, kept from line to line (the next call takes it over): lines
// are drawn by the thousand while pages turn.
template <class T>
std::span<T> lineBuffer(int size) {
  thread_local std::vector<T> buffer;
  const auto cells = static_cast<std::size_t>(size);
  if (buffer.size() < cells) buffer.resize(cells);
  return std::span<T>(buffer.data(), cells);
}

// `count` residues of `record` from position `first` on; the fill beyond its places.
void residueGlyphs(const SequenceRecord& record, int first, int count, char* glyphs) {
  const int from = std::max(first, 1);
  const int to = std::min(first + count - 1, record.length);
  if (from > first || to < first + count - 1)
    std::memset(glyphs, FillResidue, static_cast<std::size_t>(count));
  if (from <= to)
    std::memcpy(glyphs + (from - first), record.residues.data() + from,
                static_cast<std::size_t>(to - from + 1));
}

// Where the `count` glyphs of a line from `first` on stand unchanged while the record is held
// still: in the record, or all fill after its end; null for a line that runs past its end marker,
// or a line of fill wider than the fill kept here.
const uint8_t* heldLineGlyphs(const SequenceRecord& record, int first, int count) {
  static const std::array<uint8_t, 1024> fillLine = [] {
    std::array<uint8_t, 1024> line;
    line.fill(FillResidue);
    return line;
  }();
  if (first >= 1 && first + count - 1 <= record.length) return record.residues.data() + first;
  const bool fits = static_cast<std::size_t>(count) <= fillLine.size();
  return first > record.length && fits ? fillLine.data() : nullptr;
}

// A line's tens of dashes, each ending in its position and a tick.
std::string_view rulerText(int firstPosition, std::span<char> text) {
  for (int k = 0; k < static_cast<int>(text.size()) / 10; ++k) {
    char* const ten = text.data() + 10 * k;
    std::fill(ten, ten + 9, static_cast<char>(RulerDash));
    char digits[12];
    const auto length =
        std::to_chars(digits, digits + sizeof digits, firstPosition + 10 * (k + 1)).ptr - digits;
    std::copy(digits, digits + length, ten + 9 - length);
    ten[9] = static_cast<char>(RulerTick);
  }
  return std::string_view(text.data(), text.size());
}

// Where the status line's texts and numbers stand. The numbers' fields grow with what they may
// hold, and the texts after them move on; at 80 columns with the default limits they stand where
// they always stood. When the window does not show every sequence, the ones it shows follow the
// sequence number.
struct StatusColumns {
  int sequence = 16, sequenceWidth = 2;
  int shown = 0, shownWidth = 0;  // no field while every sequence is shown
  int positionLabel = 31, position = 40, positionWidth = 5;
  int colLabel = 45, col = 53, colWidth = 2;
  int pageLabel = 55, page = 71, pageWidth = 3;
  bool compact = false;  // the texts closer together, where the row has no room for the blanks
};

std::string shownSequences(const ScreenLayout& layout, int count) {
  return std::to_string(layout.firstShown) + "-" + std::to_string(layout.lastShown()) + " of " +
         std::to_string(count);
}

StatusColumns statusColumns(const Editor& editor) {
  const ScreenLayout& layout = editor.state.layout;
  const int count = editor.table.count;
  StatusColumns c;
  c.sequenceWidth = layout.numberWidth;
  int end = c.sequence + c.sequenceWidth;  // the column after the sequence number
  if (!layout.showsAll(count)) {
    c.shown = end + 1;
    ScreenLayout widest = layout;
    widest.firstShown = count - layout.shownCount + 1;
    c.shownWidth = static_cast<int>(shownSequences(widest, count).size()) + 2;  // in brackets
    end = c.shown + c.shownWidth;
  }
  c.positionWidth = std::max(5, decimalDigits(layout.maxPosition));
  c.pageWidth = std::max(3, decimalDigits(layout.pageCount));
  c.colWidth = std::max(2, decimalDigits(layout.residuesPerLine));
  const auto place = [&](bool compact) {
    c.compact = compact;
    c.positionLabel = std::max(compact ? 0 : 31, end + 2);
    c.position = c.positionLabel + 9;  // "Position "
    c.colLabel = c.position + c.positionWidth;
    c.col = c.colLabel + (compact ? 6 : 8);  // "  Col " or "    Col "
    c.pageLabel = c.col + c.colWidth;
    c.page = c.pageLabel + (compact ? 7 : 16);  // "  Page ", or eight blanks and "   Page "
  };
  place(false);
  if (c.page + c.pageWidth - 1 > layout.columns) place(true);
  return c;
}

// Writes `text` from `column` of the status line on, as far as the row goes.
void writeStatusText(Console& console, int column, std::string_view text) {
  if (column > console.columns()) return;
  console.goTo(column, 1);
  console.write(text.substr(0, static_cast<std::size_t>(console.columns() - column + 1)));
}

std::string rightAligned(long value, int width) {
  std::string text = std::to_string(value);
  if (static_cast<int>(text.size()) < width)
    text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  return text;
}

// What tells the columns apart: the texts stand where they stood while it is the same.
std::array<int, 4> placesOf(const StatusColumns& c) {
  return {c.positionLabel, c.shown, c.pageLabel, static_cast<int>(c.compact)};
}

// The status line cleared and its texts written; in the colours of COPY TO while it waits.
void writeStatusLabels(Editor& editor, const StatusColumns& c) {
  Console& console = editor.console;
  statusColours(editor);
  console.goTo(1, 1);
  console.clearToLineEnd();
  if (editor.block.copyToMode) {
    console.setForeground(15);
    console.setBackground(0);
  }
  writeStatusText(console, 7, "Sequence ");
  writeStatusText(console, c.positionLabel, "Position ");
  writeStatusText(console, c.colLabel, c.compact ? "  Col " : "    Col ");
  writeStatusText(console, c.pageLabel, c.compact ? "  Page " : "           Page ");
  editor.state.statusPlaces = placesOf(c);
}

void writeStatusNumbers(Editor& editor) {
  Console& console = editor.console;
  const EditorState& s = editor.state;
  const StatusColumns c = statusColumns(editor);
  // Fields that grew (option w: more pages, a longer sequence) move the texts after them.
  if (placesOf(c) != s.statusPlaces) {
    const uint8_t attribute = console.attribute();
    writeStatusLabels(editor, c);
    console.setAttribute(attribute);
  }
  writeStatusText(console, c.sequence,
                  s.currentSequence == 0
                      ? std::string(static_cast<std::size_t>(c.sequenceWidth), ' ')
                      : rightAligned(s.currentSequence, c.sequenceWidth));
  if (c.shownWidth > 0) {
    std::string shown = "(" + shownSequences(s.layout, editor.table.count) + ")";
    shown.resize(static_cast<std::size_t>(c.shownWidth), ' ');
    writeStatusText(console, c.shown, shown);
  }
  writeStatusText(console, c.position, rightAligned(s.currentPosition, c.positionWidth));
  writeStatusText(console, c.col, rightAligned(s.cursorColumn, c.colWidth));
  writeStatusText(console, c.page, rightAligned(s.currentPage, c.pageWidth));
}

// The name column of a sequence's rows: the first ten characters of its name, right-aligned, its
// type, its number and its arrow.
std::string_view labelText(const Editor& editor, int slot, std::span<char> text) {
  const SequenceRecord& record = editor.table[slot];
  const int width = editor.state.layout.numberWidth;
  std::fill(text.begin(), text.end(), ' ');
  const std::size_t shown = std::min<std::size_t>(record.name.size(), 10);
  std::copy_n(record.name.data(), shown, text.data() + 10 - shown);
  text[11] = static_cast<char>(record.type);
  char digits[12];
  const auto length = std::to_chars(digits, digits + sizeof digits, slot).ptr - digits;
  char* const numberEnd = text.data() + NumberColumn - 1 + std::max<std::ptrdiff_t>(width, length);
  std::copy(digits, digits + length, numberEnd - length);
  *numberEnd = static_cast<char>(record.reversed ? ReverseArrow : ForwardArrow);
  return std::string_view(text.data(), static_cast<std::size_t>(numberEnd - text.data() + 1));
}

}  // namespace

void statusColours(Editor& editor) {
  editor.console.setForeground(editor.colours.statusForeground | 0x08);
  editor.console.setBackground(editor.colours.background);
}

void textColours(Editor& editor) {
  editor.console.setForeground(textForeground(editor));
  editor.console.setBackground(editor.colours.background);
}

// Residues without a colour of their own fall back to the text foreground. In a type N sequence g
// gives 14, while a gap sign keeps the text colour.
uint8_t residueCellAttribute(const Editor& editor, const SequenceRecord& record, uint8_t residue) {
  std::optional<int> colour;
  if (editor.state.residueColours) colour = residueColour(record.type, residue);
  return makeAttribute(colour.value_or(textForeground(editor)), editor.colours.background);
}

void promptColours(Editor& editor) {
  editor.console.setForeground(editor.colours.promptForeground);
  editor.console.setBackground(editor.colours.promptBackground);
}

void fieldColours(Editor& editor) {
  editor.console.setForeground(0);
  editor.console.setBackground(15);
}

// The longest sequence's length (its residues and the end marker).
static int longestLength(const Editor& editor) {
  int longest = 1;
  // A slot may wait for the record that a new sequence puts there.
  for (int slot = 1; slot <= editor.table.count; ++slot)
    if (const auto& record = editor.table.slots[static_cast<std::size_t>(slot)])
      longest = std::max(longest, record->length);
  return longest;
}

// Option w: the pages of the default limit while the sequences keep within it, else a page past
// the longest one, to extend it into. The bound only grows, so that what the screen shows of the
// pages stays what a full redraw shows. True when it grew.
static bool takeLength(Editor& editor, int length) {
  EditorState& s = editor.state;
  const int bound = length - 1 <= MaxLength ? MaxLength : length + s.layout.positionsPerScreen;
  if (bound <= s.lengthBound) return false;
  s.lengthBound = bound;
  return true;
}

void computeLayout(Editor& editor) {
  EditorState& s = editor.state;
  const auto layoutFrom = [&](int bound, int firstShown) {
    return screenLayout(editor.console.columns(), editor.console.rows(), editor.table.count, bound,
                        firstShown);
  };
  const int bound =
      editor.wholeTerminal ? std::max(s.lengthBound, MaxLength) : editor.limits.length;
  ScreenLayout layout = layoutFrom(bound, s.firstShown);
  const int current = s.currentSequence;
  if (current >= 1 && current <= editor.table.count && !layout.shows(current)) {
    const int first = current < layout.firstShown ? current : current - layout.shownCount + 1;
    layout = layoutFrom(bound, first);
  }
  s.layout = layout;
  s.firstShown = layout.firstShown;
}

// Every sequence is looked at: only where the whole screen is drawn anew.
static void measureLengths(Editor& editor) {
  if (!editor.wholeTerminal || editor.table.count == 0) return;
  computeLayout(editor);
  takeLength(editor, longestLength(editor));
}

bool growLengthBound(Editor& editor) {
  if (!editor.wholeTerminal || !takeLength(editor, editor.current().length)) return false;
  computeLayout(editor);
  return true;
}

void placeCursor(Editor& editor) {
  editor.console.setFullWindow();
  editor.console.goTo(editor.state.cursorColumn + editor.state.layout.residueColumn,
                      editor.state.cursorRow);
}

void drawWindowFrame(Editor& editor, int page) {
  EditorState& s = editor.state;
  computeLayout(editor);
  const ScreenLayout& layout = s.layout;
  const int p = layout.positionsPerScreen;
  const int line = layout.residuesPerLine;
  switch (s.scrollMode) {
    case ScrollMode::Page:
      s.windowStart = (page - 1) * p;
      break;
    case ScrollMode::LineForward:
      if (s.currentPosition + line <= layout.maxPosition) {
        s.windowStart += line;
        s.currentPosition += line;
      }
      break;
    case ScrollMode::LineBack:
      s.windowStart -= line;
      s.currentPosition -= line;
      break;
    case ScrollMode::Preset:
      break;
  }
  s.scrollMode = ScrollMode::Page;
  s.windowEnd = s.windowStart + p;

  Console& console = editor.console;
  console.setFullWindow();
  statusColours(editor);
  console.goTo(7, 1);
  console.write("Sequence ");  // the numbers follow when the sequences are drawn
  const std::span<char> ruler = lineBuffer<char>(line);
  for (int g = 1; g <= layout.linesPerScreen; ++g) {
    console.goTo(layout.residueColumn + 1, layout.rulerRow(g));
    console.write(rulerText(s.windowStart + line * (g - 1), ruler));
  }
}

// The same in the residue colours, as cells.
static void residueCells(const Editor& editor, const SequenceRecord& record, int first, int count,
                         Cell* cells) {
  for (int i = 0; i < count; ++i) {
    const uint8_t residue = residueAt(record, first + i);
    cells[i] = Cell{residue, residueCellAttribute(editor, record, residue)};
  }
}

static void drawResidueLinesInResidueColours(Editor& editor, int slot) {
  const EditorState& s = editor.state;
  const ScreenLayout& layout = s.layout;
  const int line = layout.residuesPerLine;
  const SequenceRecord& record = editor.table[slot];
  // A line's residues, then blanks to the row's end.
  const std::span<Cell> cells = lineBuffer<Cell>(layout.columns - layout.residueColumn);
  std::fill(cells.begin() + line, cells.end(), Cell{' ', editor.console.attribute()});
  for (int g = 1; g <= layout.linesPerScreen; ++g) {
    residueCells(editor, record, s.windowStart + line * (g - 1) + 1, line, cells.data());
    editor.console.putCellsDeferred(layout.residueColumn + 1, layout.sequenceRow(slot, g), cells);
  }
}

// Writes the residue lines of one sequence for the current window, in text colours (set before)
// or the residue colours. The rows are deferred: a command that redraws them again before the
// screen is shown (a key after it is waiting) costs only a copy, or nothing while the records are
// held still.
static void drawResidueLines(Editor& editor, int slot) {
  if (editor.state.residueColours) {
    drawResidueLinesInResidueColours(editor, slot);
    return;
  }
  const EditorState& s = editor.state;
  const ScreenLayout& layout = s.layout;
  const int line = layout.residuesPerLine;
  const SequenceRecord& record = editor.table[slot];
  const uint8_t attribute = editor.console.attribute();
  std::span<char> glyphs;  // a line's residues, then blanks to the row's end, when copied
  for (int g = 1; g <= layout.linesPerScreen; ++g) {
    const int first = s.windowStart + line * (g - 1) + 1;
    const int row = layout.sequenceRow(slot, g);
    const uint8_t* held = editor.recordsHeldStill ? heldLineGlyphs(record, first, line) : nullptr;
    if (held) {
      editor.console.putHeldCellsDeferred(layout.residueColumn + 1, row, held, line, attribute);
      continue;
    }
    if (glyphs.empty()) {
      glyphs = lineBuffer<char>(layout.columns - layout.residueColumn);
      std::fill(glyphs.begin() + line, glyphs.end(), ' ');
    }
    residueGlyphs(record, first, line, glyphs.data());
    editor.console.putCellsDeferred(layout.residueColumn + 1, row,
                                    std::string_view(glyphs.data(), glyphs.size()), attribute);
  }
}

void drawSequence(Editor& editor, int slot) {
  updateStatusNumbers(editor);
  textColours(editor);
  if (editor.state.layout.shows(slot)) drawResidueLines(editor, slot);
  placeCursor(editor);
}

void drawAllSequences(Editor& editor) {
  updateStatusNumbers(editor);
  textColours(editor);
  const ScreenLayout& layout = editor.state.layout;
  for (int i = layout.firstShown; i <= layout.lastShown(); ++i) drawResidueLines(editor, i);
  placeCursor(editor);
}

void drawLabels(Editor& editor) {
  statusColours(editor);
  const ScreenLayout& layout = editor.state.layout;
  std::array<char, 32> text;
  for (int slot = layout.firstShown; slot <= layout.lastShown(); ++slot) {
    const std::string_view label = labelText(editor, slot, text);
    for (int g = 1; g <= layout.linesPerScreen; ++g)
      editor.console.putCellsDeferred(1, layout.sequenceRow(slot, g), label,
                                      editor.console.attribute());
  }
  placeCursor(editor);
}

void drawOrientationArrows(Editor& editor, int slot) {
  statusColours(editor);
  const uint8_t arrow = editor.table[slot].reversed ? ReverseArrow : ForwardArrow;
  const ScreenLayout& layout = editor.state.layout;
  for (int g = 1; g <= layout.linesPerScreen && layout.shows(slot); ++g)
    editor.console.putCell(layout.residueColumn, layout.sequenceRow(slot, g), arrow,
                           editor.console.attribute());
  textColours(editor);
  placeCursor(editor);
}

void showStatus(Editor& editor) {
  Console& console = editor.console;
  const int cursorX = console.screenCursorColumn();
  const int cursorY = console.screenCursorRow();
  console.setFullWindow();

  writeStatusLabels(editor, statusColumns(editor));
  writeStatusNumbers(editor);

  console.goTo(1, 2);
  if (editor.block.copyToMode) {
    promptColours(editor);
    console.clearToLineEnd();
    console.write(CopyToText);
  } else {
    statusColours(editor);
    console.write(std::string(editor.state.layout.columns, static_cast<char>(RulerDash)));
  }

  console.goTo(1, editor.state.layout.summaryRow());
  promptColours(editor);
  console.write(editor.state.modeName);
  statusColours(editor);
  console.write(KeySummary);
  console.clearToLineEnd();

  textColours(editor);
  console.goTo(cursorX, cursorY);
}

void computeStatusNumbers(Editor& editor) {
  EditorState& s = editor.state;
  const ScreenLayout& layout = s.layout;
  s.currentSequence = layout.slotAtRow(s.cursorRow);
  s.currentPosition =
      s.cursorColumn + s.windowStart + layout.linesAbove(s.cursorRow) * layout.residuesPerLine;
  s.currentPage = (s.currentPosition + layout.positionsPerScreen - 1) / layout.positionsPerScreen;
}

void updateStatusNumbers(Editor& editor) {
  computeStatusNumbers(editor);
  editor.console.setFullWindow();
  statusColours(editor);
  writeStatusNumbers(editor);
  textColours(editor);
  placeCursor(editor);
}

void drawSeparatorLine(Editor& editor) {
  Console& console = editor.console;
  console.setFullWindow();
  console.setHighIntensity();
  console.goTo(1, 2);
  console.write(std::string(editor.state.layout.columns, static_cast<char>(RulerDash)));
}

void paintCurrentResidues(Editor& editor, int from, int to, std::optional<uint8_t> attribute) {
  const EditorState& s = editor.state;
  const ScreenLayout& layout = s.layout;
  const int width = layout.residuesPerLine;
  const SequenceRecord& record = editor.current();
  const int last = std::min(to - 1, s.windowEnd);
  for (int p = std::max(from, s.windowStart + 1); p <= last;) {  // a line of the window at a time
    const int local = p - s.windowStart;
    const int line = (local - 1) / width + 1;
    const int row = layout.sequenceRow(s.currentSequence, line);
    const int column = layout.residueColumn + (local - 1) % width + 1;
    const int count = std::min(last, s.windowStart + line * width) - p + 1;
    if (attribute) {
      const std::span<char> glyphs = lineBuffer<char>(count);
      residueGlyphs(record, p, count, glyphs.data());
      editor.console.putCellsDeferred(column, row, std::string_view(glyphs.data(), glyphs.size()),
                                      *attribute);
    } else {
      const std::span<Cell> cells = lineBuffer<Cell>(count);
      residueCells(editor, record, p, count, cells.data());
      editor.console.putCellsDeferred(column, row, cells);
    }
    p += count;
  }
}

void repaintMarkedBlock(Editor& editor) {
  const EditorState& s = editor.state;
  // The block ends before the cursor: a mark at 10 and a position of 15 paint 10 to 14. A cursor
  // on or before the mark paints nothing.
  if (editor.block.markStart >= s.currentPosition) return;
  statusColours(editor);
  paintCurrentResidues(editor, editor.block.markStart, s.currentPosition,
                       editor.console.attribute());
  textColours(editor);
}

// The border ends one row above y2, leaving that last row unwritten. Corners 4, 9 and 77, 22 put
// the bottom border on screen row 21 and leave an inner window of 72 columns by 11 rows, which
// stays active on return. The width must be at least 2.
void drawFramedWindow(Editor& editor, int x1, int y1, int x2, int y2, std::string_view title) {
  Console& console = editor.console;
  const uint8_t entryAttribute = console.attribute();
  console.setWindow(x1, y1, x2, y2);
  console.setForeground(0);
  console.setBackground(7);
  const int width = x2 - x1 + 1;
  const int height = y2 - y1;  // the bottom border stands on this row of the window
  const std::string dashes(static_cast<std::size_t>(width - 2), static_cast<char>(0xC4));
  console.goTo(1, 1);
  console.write(static_cast<uint8_t>(0xDA));
  console.write(dashes);
  console.write(static_cast<uint8_t>(0xBF));
  for (int row = 2; row < height; ++row) {
    console.goTo(1, row);
    console.write(static_cast<uint8_t>(0xB3));
    console.goTo(width, row);
    console.write(static_cast<uint8_t>(0xB3));
  }
  console.goTo(1, height);
  console.write(static_cast<uint8_t>(0xC0));
  console.write(dashes);
  console.write(static_cast<uint8_t>(0xD9));
  console.goTo(3, 1);
  console.write(title);
  // The caller's attribute returns before the inside is cleared, so the interior takes the
  // caller's colours and only the border keeps its own.
  console.setAttribute(entryAttribute);
  console.setWindow(x1 + 1, y1 + 1, x2 - 1, y2 - 2);
  console.clearWindow();
}

void redrawAll(Editor& editor, RedrawMode mode) {
  if (editor.table.count == 0) return;
  EditorState& s = editor.state;
  measureLengths(editor);
  switch (mode) {
    case RedrawMode::Reset:
      computeLayout(editor);
      s.currentPage = 1;
      s.windowStart = 0;
      s.currentPosition = 1;
      s.cursorColumn = 1;
      s.cursorRow = s.layout.firstRow(s.currentSequence);
      break;
    case RedrawMode::Keep:
      break;
    case RedrawMode::Relayout:
      computeLayout(editor);
      if (s.currentPosition >= s.layout.maxPosition) {
        s.currentPosition = s.layout.maxPosition;
        s.currentPage = s.layout.pageCount;
      }
      locatePosition(editor, s.currentPosition);
      break;
  }
  s.scrollMode = ScrollMode::Page;
  computeLayout(editor);
  Console& console = editor.console;
  console.setFullWindow();
  statusColours(editor);
  console.clearWindow();
  drawWindowFrame(editor, s.currentPage);
  drawAllSequences(editor);
  showStatus(editor);
  drawLabels(editor);
  placeCursor(editor);
}

}  // namespace koru
