#include "platform/console.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

namespace koru {
namespace {

std::string screenOf(const Console& console) {
  std::string text;
  for (int row = 1; row <= console.rows(); ++row)
    for (int column = 1; column <= console.columns(); ++column) {
      text += static_cast<char>(console.cell(column, row).glyph);
      text += static_cast<char>(console.cell(column, row).attribute);
    }
  return text;
}

// `deferring` defers the cells that `direct` writes at once.
void takeTheSameRandomOperations(Console& deferring, Console& direct) {
  const int columns = direct.columns(), rows = direct.rows();
  std::mt19937 random(18000);
  auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  // Held glyphs stand still: texts that are never changed.
  std::vector<std::vector<uint8_t>> heldTexts(16);
  for (auto& text : heldTexts)
    for (int i = 0; i < columns; ++i) text.push_back(static_cast<uint8_t>(below(256)));
  for (int step = 0; step < 20000; ++step) {
    const auto attribute = static_cast<uint8_t>(below(128));
    const int column = 1 + below(columns), row = 1 + below(rows);
    switch (below(9)) {
      case 0:
      case 1:
      case 2: {
        std::vector<Cell> cells(static_cast<std::size_t>(1 + below(columns)));
        for (Cell& cell : cells)
          cell = Cell{static_cast<uint8_t>(below(256)),
                      below(2) == 0 ? attribute : static_cast<uint8_t>(below(128))};
        if (below(2) == 0) {
          deferring.putCellsDeferred(column, row, cells);
        } else {
          std::string glyphs;
          for (Cell& cell : cells) {
            cell.attribute = attribute;
            glyphs += static_cast<char>(cell.glyph);
          }
          deferring.putCellsDeferred(column, row, glyphs, attribute);
        }
        for (std::size_t i = 0; i < cells.size(); ++i)
          direct.putCell(column + static_cast<int>(i), row, cells[i].glyph, cells[i].attribute);
        break;
      }
      case 3: {
        const auto glyph = static_cast<uint8_t>(below(256));
        for (Console* console : {&deferring, &direct})
          console->putCell(column, row, glyph, attribute);
        break;
      }
      case 4: {
        const int bottom = row + below(rows - row + 1);
        const int right = column + below(columns - column + 1);
        const int action = below(3);
        const std::string text(static_cast<std::size_t>(below(200)), 'w');
        for (Console* console : {&deferring, &direct}) {
          console->setWindow(column, row, right, bottom);
          console->setAttribute(attribute);
          if (action == 0) console->clearWindow();
          if (action == 1) console->scrollUp();
          if (action == 2) console->write(text);
          console->setFullWindow();
        }
        break;
      }
      case 5:
        for (Console* console : {&deferring, &direct}) {
          console->goTo(column, row);
          console->clearToLineEnd();
        }
        break;
      case 6: {  // held glyphs, then blanks to the row's end
        const std::vector<uint8_t>& text = heldTexts[static_cast<std::size_t>(below(16))];
        const int length = below(columns + 1);
        deferring.putHeldCellsDeferred(column, row, text.data(), length, attribute);
        for (int x = column; x <= columns; ++x)
          direct.putCell(x, row, x - column < length ? text[x - column] : ' ', attribute);
        break;
      }
      default:
        if (below(10) == 0) {
          ASSERT_EQ(screenOf(deferring), screenOf(direct)) << "step " << step;
        } else {
          ASSERT_EQ(deferring.rowText(row), direct.rowText(row)) << "step " << step;
        }
    }
  }
  EXPECT_EQ(screenOf(deferring), screenOf(direct));
}

// Deferred cells must give the grid that writing them at once gives, whatever comes after them
// and whenever the grid is read: two consoles take the same random operations, one deferring. On
// the PC's screen, on one a row and a column larger, and on one as large as a wide terminal.
TEST(Console, DeferredCellsGiveTheGridThatWritingThemAtOnceGives) {
  for (const auto& [columns, rows] : {std::pair{80, 25}, std::pair{81, 26}, std::pair{200, 50}}) {
    SCOPED_TRACE(std::to_string(columns) + " x " + std::to_string(rows));
    Console deferring(columns, rows), direct(columns, rows);
    takeTheSameRandomOperations(deferring, direct);
    if (HasFatalFailure()) return;
  }
}

// A console made larger is blank from edge to edge, its window the whole screen, and nothing
// deferred before comes back; its last row and column take writing as the PC's do.
TEST(Console, ResizedIsBlankWithTheWholeScreenItsWindow) {
  Console console;
  const std::array<uint8_t, 3> held = {'A', 'C', 'G'};
  console.setAttribute(0x1F);
  console.clearWindow();
  console.putHeldCellsDeferred(17, 3, held.data(), 3, 0x1F);
  console.putCellsDeferred(1, 25, "ruler", 0x1E);
  console.setWindow(10, 5, 40, 20);
  console.goTo(3, 3);
  const uint64_t before = console.generation();

  console.resize(200, 50);
  EXPECT_NE(console.generation(), before);
  EXPECT_EQ(console.columns(), 200);
  EXPECT_EQ(console.rows(), 50);
  EXPECT_EQ(screenOf(console), screenOf(Console(200, 50)));
  EXPECT_EQ(console.screenCursorColumn(), 1);
  EXPECT_EQ(console.screenCursorRow(), 1);
  EXPECT_EQ(console.windowRight(), 200);
  EXPECT_EQ(console.windowBottom(), 50);

  console.putCellsDeferred(150, 40, "deferred", 0x1E);
  console.goTo(1, 50);
  console.write(std::string(199, '-') + "+");  // the last cell of the screen: no scroll
  console.putCell(201, 50, 'x', 0x07);
  console.putCell(1, 51, 'x', 0x07);
  EXPECT_EQ(console.rowText(40).substr(149, 8), "deferred");
  EXPECT_EQ(console.rowText(50), std::string(199, '-') + "+");
  console.setWindow(1, 1, 200, 50);
  EXPECT_EQ(console.windowRight(), 200);
  console.setWindow(1, 1, 201, 50);  // beyond the screen: the window stays
  EXPECT_EQ(console.windowRight(), 200);

  console.putCellsDeferred(81, 26, "gone", 0x1E);
  console.resize(81, 26);
  EXPECT_EQ(screenOf(console), screenOf(Console(81, 26)));
  console.setFullWindow();
  console.goTo(81, 26);
  console.writeNumber(7, 1);
  EXPECT_EQ(console.rowText(26), std::string(80, ' ') + "7");
}

// Held glyphs are read when the rows are drawn, and no later: what changes them after that is
// not on the screen.
TEST(Console, HeldCellsAreReadWhenTheRowsAreDrawn) {
  Console console;
  std::array<uint8_t, 4> glyphs = {'A', 'C', 'G', 'T'};
  console.putHeldCellsDeferred(17, 3, glyphs.data(), 4, 0x1F);
  console.putHeldCellsDeferred(17, 4, glyphs.data(), 4, 0x1F);
  glyphs.fill('T');
  console.drawDeferredRows();
  glyphs.fill('G');
  // Column 17 is index 16. The two blanks after the glyphs come from the fill to the row's end.
  EXPECT_EQ(console.rowText(3).substr(16, 6), "TTTT  ");
  EXPECT_EQ(console.rowText(4).substr(16, 6), "TTTT  ");
  EXPECT_EQ(console.cell(21, 3), (Cell{' ', 0x1F}));
}

TEST(Console, DeferringCellsCountsAsAChange) {
  Console console;
  const uint64_t before = console.generation();
  const Cell cells[] = {{'A', 0x1F}, {'C', 0x1F}, {'G', 0x1E}, {'T', 0x1F}};
  console.putCellsDeferred(17, 3, cells);
  // Compared before rowText reads the row, so the deferring call itself must have changed the
  // number.
  EXPECT_NE(console.generation(), before);
  EXPECT_EQ(console.rowText(3).substr(16, 4), "ACGT");
}

}  // namespace
}  // namespace koru
