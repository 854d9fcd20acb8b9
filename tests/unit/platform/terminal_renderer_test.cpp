#include "platform/terminal_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "platform/cp437.h"
#include "tests/support/terminal_model.h"

namespace koru {
namespace {

using test::TerminalModel;

// PC colours have blue in bit 0 and red in bit 2, ANSI colours the other way round, so the table
// swaps these bits: 1 (blue) becomes 4, 6 becomes 3.
constexpr int AnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Code 0 counts as well because cp437Glyph shows it as a space.
bool isBlank(uint8_t glyph) {
  return glyph == ' ' || glyph == 0;
}

// The model must show exactly the console, as much of it as it has room for: glyph, colours (a
// blank's foreground does not show) and the cursor; its cells beyond the console are blank in the
// default colours.
void expectSameScreen(const Console& console, const TerminalModel& model) {
  ASSERT_TRUE(model.faults.empty()) << model.faults.front();
  const int columns = std::min(console.columns(), model.width);
  const int rows = std::min(console.rows(), model.height);
  for (int row = 1; row <= model.height; ++row) {
    for (int column = 1; column <= model.width; ++column) {
      const test::ModelCell& shown = model.cells[row - 1][column - 1];
      if (column > columns || row > rows) {
        ASSERT_EQ(shown.glyph, " ") << column << "," << row;
        ASSERT_EQ(shown.background, 49) << column << "," << row;
        continue;
      }
      const Cell& cell = console.cell(column, row);
      const int foreground = cell.attribute & 0x0F, background = (cell.attribute >> 4) & 7;
      ASSERT_EQ(shown.glyph, cp437Glyph(cell.glyph)) << column << "," << row;
      ASSERT_EQ(shown.background, 40 + AnsiColour[background]) << column << "," << row;
      if (!isBlank(cell.glyph)) {
        ASSERT_EQ(shown.foreground, (foreground < 8 ? 30 : 90) + AnsiColour[foreground & 7])
            << column << "," << row;
      }
    }
  }
  EXPECT_EQ(model.column, std::min(console.screenCursorColumn(), columns));
  EXPECT_EQ(model.row, std::min(console.screenCursorRow(), rows));
}

// A console on a terminal, 80 x 25 both unless told other sizes.
struct Screen {
  Screen() = default;
  Screen(int columns, int rows) : console(columns, rows), model(columns, rows) {}
  Screen(int columns, int rows, int terminalColumns, int terminalRows)
      : console(columns, rows), model(terminalColumns, terminalRows) {
    renderer.setTerminalSize(terminalColumns, terminalRows);
  }

  Console console;
  TerminalRenderer renderer;
  TerminalModel model;
  std::string frame;

  // The reference is to `frame`, which the next call overwrites; tests that need the bytes later
  // copy them.
  std::string& render() {
    frame.clear();
    renderer.render(console, frame);
    model.feed(frame);
    return frame;
  }
};

// Rows `top` to `bottom` of the console show what the rows `shift` below them showed (above them
// when `shift` is negative); the rows left over keep what they had.
void shiftRows(Console& console, int top, int bottom, int shift) {
  std::vector<std::vector<Cell>> rows;
  for (int row = top; row <= bottom; ++row) {
    rows.emplace_back();
    for (int column = 1; column <= console.columns(); ++column)
      rows.back().push_back(console.cell(column, row));
  }
  for (int row = top; row <= bottom; ++row) {
    const int from = row + shift;
    if (from < top || from > bottom) continue;
    for (int column = 1; column <= console.columns(); ++column) {
      const Cell& cell = rows[from - top][column - 1];
      console.putCell(column, row, cell.glyph, cell.attribute);
    }
  }
}

// One frame's random changes: texts, clears, bands of rows shifted, single cells, more of them on
// a larger screen; then the cursor goes anywhere.
void changeAtRandom(Console& console, std::mt19937& random) {
  const int columns = console.columns(), rows = console.rows();
  auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const int scale = std::max(1, columns * rows / (80 * 25));
  const int changes = below(4) == 0 ? 400 * scale : below(12);
  for (int i = 0; i < changes; ++i) {
    const auto attribute = static_cast<uint8_t>(below(128));
    switch (below(7)) {
      case 0:
        console.setAttribute(attribute);
        console.goTo(1 + below(columns), 1 + below(rows));
        console.write(std::string(static_cast<std::size_t>(below(columns + 10)),
                                  static_cast<char>(below(256))));
        break;
      case 1:
        if (below(20 * scale) == 0) {
          console.setAttribute(attribute);
          console.clearWindow();
        }
        break;
      case 2:
        if (below(4) == 0) {
          const int top = 1 + below(rows - 1);
          const int bottom = top + 1 + below(rows - top);
          const int shift = 1 + below(bottom - top);
          shiftRows(console, top, bottom, below(2) == 0 ? shift : -shift);
        }
        break;
      default:
        console.putCell(1 + below(columns), 1 + below(rows), static_cast<uint8_t>(below(256)),
                        attribute);
    }
  }
  console.goTo(1 + below(columns), 1 + below(rows));
}

// Renders `frames` frames of random changes, each checked on the model; says how many moved rows.
int renderRandomFrames(Screen& s, int frames) {
  std::mt19937 random(437);
  int framesWithMoves = 0;
  for (int frame = 0; frame < frames; ++frame) {
    changeAtRandom(s.console, random);
    s.render();
    framesWithMoves += s.frame.find("\x1b[r") != std::string::npos;
    expectSameScreen(s.console, s.model);
    if (testing::Test::HasFatalFailure()) break;
  }
  return framesWithMoves;
}

// Random frames, some of them shifting a band of rows, on a terminal that may move rows and on
// one that may not; and on one that leaves the cursor where it is when the scroll region is
// reset (pyte). On the PC's screen and on large ones.
TEST(TerminalRenderer, KeepsTheTerminalEqualToTheGridThroughRandomChanges) {
  struct Terminal {
    const char* what;
    bool rowMoves, homesOnRegionReset;
  };
  for (const auto& [columns, rows, frames, leastMoves] :
       {std::tuple{80, 25, 400, 20}, std::tuple{200, 50, 150, 5}, std::tuple{300, 100, 60, 2}}) {
    for (const Terminal& t :
         {Terminal{"rows never moved", false, true}, Terminal{"rows moved", true, true},
          Terminal{"rows moved, no home on region reset", true, false}}) {
      SCOPED_TRACE(std::to_string(columns) + " x " + std::to_string(rows) + ", " + t.what);
      Screen s(columns, rows);
      s.model.homesOnRegionReset = t.homesOnRegionReset;
      s.renderer.allowRowMoves(t.rowMoves);
      const int framesWithMoves = renderRandomFrames(s, frames);
      if (HasFatalFailure()) return;
      if (t.rowMoves) {
        EXPECT_GT(framesWithMoves, leastMoves);
      } else {
        EXPECT_EQ(framesWithMoves, 0);
      }
    }
  }
}

// A grid smaller than the terminal shows at its top left, the rest of the terminal blank, also in
// the lines that moved rows bring in on a terminal that erases in the colours set; a larger one
// shows as much as the terminal has room for.
TEST(TerminalRenderer, ShowsAsMuchOfTheGridAsTheTerminalHasRoomFor) {
  struct Sizes {
    int columns, rows, terminalColumns, terminalRows;
  };
  for (const Sizes& z : {Sizes{80, 25, 200, 50}, Sizes{120, 40, 100, 30}, Sizes{200, 30, 150, 60},
                         Sizes{100, 25, 120, 25}}) {
    SCOPED_TRACE(std::to_string(z.columns) + " x " + std::to_string(z.rows) + " on " +
                 std::to_string(z.terminalColumns) + " x " + std::to_string(z.terminalRows));
    Screen s(z.columns, z.rows, z.terminalColumns, z.terminalRows);
    s.model.erasesInColours = true;
    s.renderer.allowRowMoves(true);
    EXPECT_GT(renderRandomFrames(s, 150), 5);
    if (HasFatalFailure()) return;
  }
}

// A console of another size, or a terminal of another size, and the next frame clears the terminal
// and draws everything.
TEST(TerminalRenderer, RepaintsEverythingAfterAResize) {
  Screen s;
  s.renderer.allowRowMoves(true);
  s.console.goTo(5, 5);
  s.console.write("ACGT");
  s.render();
  s.console.resize(200, 50);
  s.console.goTo(190, 45);
  s.console.write("ACGT");
  s.model = TerminalModel(200, 50);
  EXPECT_TRUE(s.render().starts_with(TerminalRenderer::ClearScreen));
  expectSameScreen(s.console, s.model);

  s.renderer.setTerminalSize(150, 40);
  s.model = TerminalModel(150, 40);
  EXPECT_TRUE(s.render().starts_with(TerminalRenderer::ClearScreen));
  expectSameScreen(s.console, s.model);
  s.renderer.setTerminalSize(150, 40);
  EXPECT_EQ(s.render(), "");
  renderRandomFrames(s, 40);
}

// A line group of two rows scrolls off the top of rows 3 to the last but one (or comes back at
// the top), or a list moves by one row: the terminal moves the other rows, only the new ones are
// drawn, a small part of what a repaint would send. On the PC's screen and on a large one.
TEST(TerminalRenderer, LetsTheTerminalMoveRowsThatScroll) {
  for (const auto& [columns, rows] : {std::pair{80, 25}, std::pair{200, 50}}) {
    for (int shift : {2, -2, 1, -1}) {
      SCOPED_TRACE(std::to_string(columns) + " x " + std::to_string(rows) + ", shift " +
                   std::to_string(shift));
      Screen s(columns, rows);
      s.renderer.allowRowMoves(true);
      std::mt19937 random(60);
      s.console.setAttribute(makeAttribute(15, 1));
      s.console.clearWindow();
      const int bottom = rows - 1, right = columns - 4, count = std::abs(shift);
      for (int row = 3; row <= bottom; ++row)
        for (int column = 17; column <= right; ++column)
          s.console.putCell(column, row, "ACGT"[random() % 4], makeAttribute(15, 1));
      s.render();
      shiftRows(s.console, 3, bottom, shift);
      const int first = shift > 0 ? bottom - count + 1 : 3;
      for (int row = first; row < first + count; ++row)
        for (int column = 17; column <= right; ++column)
          s.console.putCell(column, row, "acgt"[random() % 4], makeAttribute(14, 1));
      const std::string frame = s.render();
      const std::string move = "\x1b[3;" + std::to_string(bottom) + "r\x1b[3H\x1b[" +
                               (count > 1 ? std::to_string(count) : "") + (shift > 0 ? "M" : "L") +
                               "\x1b[r";
      EXPECT_TRUE(frame.starts_with(move)) << frame;
      // The move, then per new row a cursor move, a colour and its cells; the cursor home.
      const std::size_t most =
          (count == 1 ? 20u : 19u) + static_cast<std::size_t>(count * (10 + columns));
      EXPECT_LE(frame.size(), most) << frame;
      expectSameScreen(s.console, s.model);
      std::string repaint;
      TerminalRenderer().render(s.console, repaint);
      EXPECT_LT(frame.size() * (columns > 80 ? 10 : 4), repaint.size());
    }
  }
}

TEST(TerminalRenderer, NeverMovesRowsUnlessAllowed) {
  Screen s;
  s.console.goTo(1, 1);
  for (int row = 1; row <= 20; ++row) s.console.writeLine("row " + std::to_string(row));
  s.render();
  // A whole-screen shift by one row is the plainest case for a move, yet without a call to
  // allowRowMoves it must be drawn cell by cell.
  shiftRows(s.console, 1, 25, 1);
  EXPECT_EQ(s.render().find("\x1b[r"), std::string::npos);
  expectSameScreen(s.console, s.model);
}

TEST(TerminalRenderer, MovesRowsOnlyOnTerminalsThatCan) {
  for (std::string_view term : {"xterm", "xterm-256color", "tmux-256color", "screen.xterm-256color",
                                "linux", "rxvt-unicode-256color", "st-256color", "vt220"})
    EXPECT_TRUE(terminalMovesRows(term)) << term;
  // Includes the empty name, and vt100 although vt220 can: a terminal not known to move rows gets
  // plain drawing.
  for (std::string_view term : {"", "dumb", "vt100", "vt52", "ansi", "cons25", "unknown"})
    EXPECT_FALSE(terminalMovesRows(term)) << term;
}

TEST(TerminalRenderer, SendsNothingWhenNothingChangedAndOnlyTheMoveForTheCursor) {
  Screen s;
  s.render();
  EXPECT_TRUE(s.frame.starts_with(TerminalRenderer::ClearScreen));
  EXPECT_EQ(s.render(), "");
  s.console.goTo(10, 5);
  // The sequence gives the row before the column, the reverse of goTo.
  EXPECT_EQ(s.render(), "\x1b[5;10H");
  s.console.goTo(12, 5);
  EXPECT_EQ(s.render(), "  ");  // rewriting two blanks is shorter than a move
  s.console.goTo(30, 5);
  // From column 12 to 30 is 18 columns; the relative move takes 5 bytes, the absolute "\x1b[5;30H"
  // 7.
  EXPECT_EQ(s.render(), "\x1b[18C");
  expectSameScreen(s.console, s.model);
}

TEST(TerminalRenderer, ChangesTheColourOnlyWhenItMust) {
  Screen s;
  s.render();
  s.console.setAttribute(makeAttribute(14, 1));  // yellow on blue
  s.console.goTo(1, 1);
  s.console.write("Sequence");
  s.console.goTo(1, 2);
  s.console.write("Position");
  // One colour change serves both words, and "\r\n" reaches the second row in 2 bytes where a
  // cursor move needs 6.
  EXPECT_EQ(s.render(), "\x1b[93;44mSequence\r\nPosition");
  s.console.setAttribute(makeAttribute(4, 2));  // red on green
  s.console.goTo(1, 3);
  s.console.write("ab");
  s.console.setAttribute(makeAttribute(7, 2));
  s.console.write("c");
  // 'c' keeps the green background, so only the foreground is sent.
  EXPECT_EQ(s.render(), "\r\n\x1b[31;42mab\x1b[37mc");
  expectSameScreen(s.console, s.model);
}

// A residue typed at the end of a sequence: two cells change, and two numbers of the status line.
TEST(TerminalRenderer, SendsFewBytesForTwoCellsAndTwoNumbers) {
  Screen s;
  s.console.setAttribute(makeAttribute(14, 1));
  s.console.clearWindow();
  s.console.goTo(40, 1);
  s.console.write("    1");
  s.console.putCell(17, 3, 1, makeAttribute(15, 1));
  s.console.goTo(17, 3);
  s.render();
  s.console.putCell(17, 3, 'A', makeAttribute(15, 1));
  s.console.putCell(18, 3, 1, makeAttribute(15, 1));
  s.console.goTo(40, 1);
  s.console.setAttribute(makeAttribute(14, 1));
  // Five cells are written but only the last differs from before, so the renderer has to compare
  // cells rather than send what was written.
  s.console.write("    2");
  s.console.goTo(53, 1);
  s.console.write(" 2");
  s.console.goTo(18, 3);
  const std::string frame = s.render();
  expectSameScreen(s.console, s.model);
  EXPECT_LE(frame.size(), 36u) << frame;
}

TEST(TerminalRenderer, WritesControlCodesAsGlyphs) {
  Screen s;
  s.render();
  std::string all;
  for (int code = 0; code < 256; ++code) all += static_cast<char>(code);
  s.console.goTo(1, 1);
  s.console.write(all);
  const std::string frame = s.render();
  for (char c : frame) {
    const auto b = static_cast<uint8_t>(c);
    // Esc, carriage return and line feed are the renderer's own commands; any other control byte
    // would be a glyph code sent raw.
    EXPECT_FALSE(b < 0x20 && b != 0x1b && b != '\r' && b != '\n') << int(b);
  }
  expectSameScreen(s.console, s.model);
  // Codes are written from column 1 on, so code 16 is at column 17, index 16.
  EXPECT_EQ(s.model.cells[0][16].glyph, "►");
  EXPECT_EQ(s.model.cells[2][57].glyph, "┘");  // code 0xD9 = 217 = row 3, column 58 (0-based 57)
}

TEST(TerminalRenderer, RepaintsEverythingAfterInvalidate) {
  Screen s;
  s.console.goTo(5, 5);
  s.console.write("ACGT");
  s.render();
  // The console has not changed, so without this call the next frame would be empty and the fresh
  // model below would stay blank.
  s.renderer.invalidate();
  s.model = TerminalModel{};
  const std::string frame = s.render();
  EXPECT_TRUE(frame.starts_with(TerminalRenderer::ClearScreen));
  expectSameScreen(s.console, s.model);
}

}  // namespace
}  // namespace koru
