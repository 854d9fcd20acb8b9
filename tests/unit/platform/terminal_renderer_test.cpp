#include "platform/terminal_renderer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/cp437.h"
#include "tests/unit/platform/terminal_model.h"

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

TEST(TerminalRenderer, KeepsTheTerminalEqualToTheGridThroughRandomChanges) {
  Screen s;
  std::mt19937 random(437);
  auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (int frame = 0; frame < 300; ++frame) {
    const int changes = below(4) == 0 ? 400 : below(12);
    for (int i = 0; i < changes; ++i) {
      const auto attribute = static_cast<uint8_t>(below(128));
      switch (below(6)) {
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
        default:
          s.console.putCell(1 + below(ScreenColumns), 1 + below(ScreenRows),
                            static_cast<uint8_t>(below(256)), attribute);
      }
    }
    s.console.goTo(1 + below(ScreenColumns), 1 + below(ScreenRows));
    s.render();
    expectSameScreen(s.console, s.model);
    if (HasFatalFailure()) return;
  }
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
