#include "platform/terminal_renderer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "tests/support/terminal_model.h"

namespace koru {
namespace {

using test::TerminalModel;

constexpr int AnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

bool isBlank(uint8_t glyph) {
  return glyph == ' ' || glyph == 0;
}

// The model must show exactly the console: glyph, colours (a blank's foreground does not show)
// and the cursor.
void expectSameScreen(const Console& console, const TerminalModel& model) {
  ASSERT_TRUE(model.faults.empty()) << model.faults.front();
  for (int row = 1; row <= ScreenRows; ++row) {
    for (int column = 1; column <= ScreenColumns; ++column) {
      const Cell& cell = console.cell(column, row);
      const test::ModelCell& shown = model.cells[row - 1][column - 1];
      const int foreground = cell.attribute & 0x0F, background = (cell.attribute >> 4) & 7;
      ASSERT_EQ(shown.glyph, cp437Glyph(cell.glyph)) << column << "," << row;
      ASSERT_EQ(shown.background, 40 + AnsiColour[background]) << column << "," << row;
      if (!isBlank(cell.glyph)) {
        ASSERT_EQ(shown.foreground, (foreground < 8 ? 30 : 90) + AnsiColour[foreground & 7])
            << column << "," << row;
      }
    }
  }
  EXPECT_EQ(model.column, console.screenCursorColumn());
  EXPECT_EQ(model.row, console.screenCursorRow());
}

struct Screen {
  Console console;
  TerminalRenderer renderer;
  TerminalModel model;
  std::string frame;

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
  std::vector<std::array<Cell, ScreenColumns>> rows;
  for (int row = top; row <= bottom; ++row) {
    rows.emplace_back();
    for (int column = 1; column <= ScreenColumns; ++column)
      rows.back()[column - 1] = console.cell(column, row);
  }
  for (int row = top; row <= bottom; ++row) {
    const int from = row + shift;
    if (from < top || from > bottom) continue;
    for (int column = 1; column <= ScreenColumns; ++column) {
      const Cell& cell = rows[from - top][column - 1];
      console.putCell(column, row, cell.glyph, cell.attribute);
    }
  }
}

// Random frames, some of them shifting a band of rows, on a terminal that may move rows and on
// one that may not; and on one that leaves the cursor where it is when the scroll region is
// reset (pyte).
TEST(TerminalRenderer, KeepsTheTerminalEqualToTheGridThroughRandomChanges) {
  struct Terminal {
    const char* what;
    bool rowMoves, homesOnRegionReset;
  };
  for (const Terminal& t :
       {Terminal{"rows never moved", false, true}, Terminal{"rows moved", true, true},
        Terminal{"rows moved, no home on region reset", true, false}}) {
    SCOPED_TRACE(t.what);
    const bool rowMoves = t.rowMoves;
    Screen s;
    s.model.homesOnRegionReset = t.homesOnRegionReset;
    s.renderer.allowRowMoves(rowMoves);
    std::mt19937 random(437);
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    int framesWithMoves = 0;
    for (int frame = 0; frame < 400; ++frame) {
      const int changes = below(4) == 0 ? 400 : below(12);
      for (int i = 0; i < changes; ++i) {
        const auto attribute = static_cast<uint8_t>(below(128));
        switch (below(7)) {
          case 0:
            s.console.setAttribute(attribute);
            s.console.goTo(1 + below(ScreenColumns), 1 + below(ScreenRows));
            s.console.write(
                std::string(static_cast<std::size_t>(below(90)), static_cast<char>(below(256))));
            break;
          case 1:
            if (below(20) == 0) {
              s.console.setAttribute(attribute);
              s.console.clearWindow();
            }
            break;
          case 2:
            if (below(4) == 0) {
              const int top = 1 + below(ScreenRows - 1);
              const int bottom = top + 1 + below(ScreenRows - top);
              const int shift = 1 + below(bottom - top);
              shiftRows(s.console, top, bottom, below(2) == 0 ? shift : -shift);
            }
            break;
          default:
            s.console.putCell(1 + below(ScreenColumns), 1 + below(ScreenRows),
                              static_cast<uint8_t>(below(256)), attribute);
        }
      }
      s.console.goTo(1 + below(ScreenColumns), 1 + below(ScreenRows));
      s.render();
      framesWithMoves += s.frame.find("\x1b[r") != std::string::npos;
      expectSameScreen(s.console, s.model);
      if (HasFatalFailure()) return;
    }
    if (rowMoves) {
      EXPECT_GT(framesWithMoves, 20);
    } else {
      EXPECT_EQ(framesWithMoves, 0);
    }
  }
}

// A line group of two rows scrolls off the top of rows 3 to 24 (or comes back at the top): the
// terminal moves the other rows, only the new group is drawn.
TEST(TerminalRenderer, LetsTheTerminalMoveRowsThatScroll) {
  for (int shift : {2, -2}) {
    SCOPED_TRACE(shift);
    Screen s;
    s.renderer.allowRowMoves(true);
    std::mt19937 random(60);
    s.console.setAttribute(makeAttribute(15, 1));
    s.console.clearWindow();
    for (int row = 3; row <= 24; ++row)
      for (int column = 17; column <= 76; ++column)
        s.console.putCell(column, row, "ACGT"[random() % 4], makeAttribute(15, 1));
    s.render();
    shiftRows(s.console, 3, 24, shift);
    const int first = shift > 0 ? 23 : 3;
    for (int row = first; row <= first + 1; ++row)
      for (int column = 17; column <= 76; ++column)
        s.console.putCell(column, row, "acgt"[random() % 4], makeAttribute(14, 1));
    const std::string frame = s.render();
    EXPECT_TRUE(frame.starts_with(shift > 0 ? "\x1b[3;24r\x1b[3H\x1b[2M\x1b[r"
                                            : "\x1b[3;24r\x1b[3H\x1b[2L\x1b[r"))
        << frame;
    EXPECT_LE(frame.size(), 19u + 2 * (5 + 5 + 80)) << frame;
    expectSameScreen(s.console, s.model);
  }
}

TEST(TerminalRenderer, NeverMovesRowsUnlessAllowed) {
  Screen s;
  s.console.goTo(1, 1);
  for (int row = 1; row <= 20; ++row) s.console.writeLine("row " + std::to_string(row));
  s.render();
  shiftRows(s.console, 1, 25, 1);
  EXPECT_EQ(s.render().find("\x1b[r"), std::string::npos);
  expectSameScreen(s.console, s.model);
}

TEST(TerminalRenderer, MovesRowsOnlyOnTerminalsThatCan) {
  for (std::string_view term : {"xterm", "xterm-256color", "tmux-256color", "screen.xterm-256color",
                                "linux", "rxvt-unicode-256color", "st-256color", "vt220"})
    EXPECT_TRUE(terminalMovesRows(term)) << term;
  for (std::string_view term : {"", "dumb", "vt100", "vt52", "ansi", "cons25", "unknown"})
    EXPECT_FALSE(terminalMovesRows(term)) << term;
}

TEST(TerminalRenderer, SendsNothingWhenNothingChangedAndOnlyTheMoveForTheCursor) {
  Screen s;
  s.render();
  EXPECT_TRUE(s.frame.starts_with(TerminalRenderer::ClearScreen));
  EXPECT_EQ(s.render(), "");
  s.console.goTo(10, 5);
  EXPECT_EQ(s.render(), "\x1b[5;10H");
  s.console.goTo(12, 5);
  EXPECT_EQ(s.render(), "  ");  // rewriting two blanks is shorter than a move
  s.console.goTo(30, 5);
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
  EXPECT_EQ(s.render(), "\x1b[93;44mSequence\r\nPosition");
  s.console.setAttribute(makeAttribute(4, 2));  // red on green
  s.console.goTo(1, 3);
  s.console.write("ab");
  s.console.setAttribute(makeAttribute(7, 2));
  s.console.write("c");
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
    EXPECT_FALSE(b < 0x20 && b != 0x1b && b != '\r' && b != '\n') << int(b);
  }
  expectSameScreen(s.console, s.model);
  EXPECT_EQ(s.model.cells[0][16].glyph, "►");
  EXPECT_EQ(s.model.cells[2][57].glyph, "┘");  // code 0xD9 = 217 = row 3, column 58 (0-based 57)
}

TEST(TerminalRenderer, RepaintsEverythingAfterInvalidate) {
  Screen s;
  s.console.goTo(5, 5);
  s.console.write("ACGT");
  s.render();
  s.renderer.invalidate();
  s.model = TerminalModel{};
  const std::string frame = s.render();
  EXPECT_TRUE(frame.starts_with(TerminalRenderer::ClearScreen));
  expectSameScreen(s.console, s.model);
}

}  // namespace
}  // namespace koru
