#pragma once
// A small model of a terminal: reads what the renderer sends (UTF-8 glyphs, CR, LF, cursor
// moves, SGR colours, clear screen, scroll region, insert and delete line) and keeps the screen it
// would show. Anything else it meets is a fault of the renderer and is recorded in `faults`.
// The lines that insert and delete line bring in are filled with Vacated, so that a renderer that
// takes them for blank shows it. Its size is 80 x 25 unless told another.

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace koru::test {

struct ModelCell {
  std::string glyph = " ";
  int foreground = 39, background = 49;  // SGR codes
};

class TerminalModel {
 public:
  inline static const ModelCell Vacated{"\u00A4", 35, 43};

  explicit TerminalModel(int columns = 80, int rows = 25)
      : width(columns),
        height(rows),
        cells(static_cast<std::size_t>(rows),
              std::vector<ModelCell>(static_cast<std::size_t>(columns))) {}

  void feed(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
      const auto b = static_cast<uint8_t>(bytes[i]);
      if (b == 0x1b) {
        i = sequence(bytes, i);
      } else if (b == '\r') {
        column = 1, pendingWrap = false, ++i;
      } else if (b == '\n') {
        if (row < height) ++row;
        pendingWrap = false, ++i;
      } else if (b < 0x20 || b == 0x7f) {
        faults.push_back("control byte " + std::to_string(b));
        ++i;
      } else {
        const std::size_t length = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
        put(std::string(bytes.substr(i, length)));
        i += length;
      }
    }
  }

  // The glyphs of a row (from 1), as UTF-8.
  std::string rowText(int r) const {
    std::string text;
    for (const ModelCell& cell : cells[static_cast<std::size_t>(r - 1)]) text += cell.glyph;
    return text;
  }

  int width, height;  // in columns and rows
  std::vector<std::vector<ModelCell>> cells;
  int column = 1, row = 1;
  int foreground = 39, background = 49;
  bool pendingWrap = false;
  int regionTop = 1, regionBottom = height;
  // Whether the cursor goes home when the scroll region is reset (ESC [r), as on xterm; pyte
  // leaves it where it was.
  bool homesOnRegionReset = true;
  // Whether the lines that insert and delete line bring in are blanks in the colours set, as on
  // xterm, tmux and the Linux console, in place of Vacated.
  bool erasesInColours = false;
  std::vector<std::string> faults;

 private:
  void put(std::string glyph) {
    if (pendingWrap) {
      column = 1, pendingWrap = false;
      if (row < height)
        ++row;  // (the renderer never lets the screen scroll)
      else
        faults.push_back("scrolled");
    }
    cells[row - 1][column - 1] = ModelCell{std::move(glyph), foreground, background};
    if (column < width)
      ++column;
    else
      pendingWrap = true;
  }

  // Delete (count > 0) or insert lines at the cursor's row, inside the scroll region.
  void shiftLines(int count) {
    if (row < regionTop || row > regionBottom) {
      faults.push_back("insert or delete line outside the region");
      return;
    }
    const int n = std::min(std::abs(count), regionBottom - row + 1);
    if (count > 0) {
      for (int r = row; r <= regionBottom; ++r)
        cells[r - 1] = r + n <= regionBottom ? cells[r + n - 1] : vacatedRow();
    } else {
      for (int r = regionBottom; r >= row; --r)
        cells[r - 1] = r - n >= row ? cells[r - n - 1] : vacatedRow();
    }
    column = 1;
  }
  std::vector<ModelCell> vacatedRow() const {
    return std::vector<ModelCell>(
        static_cast<std::size_t>(width),
        erasesInColours ? ModelCell{" ", foreground, background} : Vacated);
  }

  std::size_t sequence(std::string_view bytes, std::size_t i) {
    if (i + 1 >= bytes.size() || bytes[i + 1] != '[') {
      faults.push_back("ESC without [");
      return i + 1;
    }
    std::size_t j = i + 2;
    std::vector<int> numbers{-1};
    while (j < bytes.size() && ((bytes[j] >= '0' && bytes[j] <= '9') || bytes[j] == ';')) {
      if (bytes[j] == ';')
        numbers.push_back(-1);
      else
        numbers.back() = (numbers.back() < 0 ? 0 : numbers.back() * 10) + (bytes[j] - '0');
      ++j;
    }
    if (j >= bytes.size()) {
      faults.push_back("cut-off sequence");
      return j;
    }
    const char final = bytes[j];
    auto n = [&](std::size_t k, int otherwise) {
      return k < numbers.size() && numbers[k] >= 0 ? numbers[k] : otherwise;
    };
    pendingWrap = final == 'm' ? pendingWrap : false;
    switch (final) {
      case 'H':
        row = n(0, 1), column = n(1, 1);
        break;
      case 'A':
        row -= n(0, 1);
        break;
      case 'B':
        row += n(0, 1);
        break;
      case 'C':
        column += n(0, 1);
        break;
      case 'D':
        column -= n(0, 1);
        break;
      case 'J':
        if (n(0, 0) != 2) faults.push_back("partial clear");
        for (auto& r : cells) std::fill(r.begin(), r.end(), ModelCell{" ", foreground, background});
        break;
      case 'm':
        for (std::size_t k = 0; k < numbers.size(); ++k) {
          const int code = n(k, 0);
          if (code == 0)
            foreground = 39, background = 49;
          else if ((code >= 30 && code <= 37) || (code >= 90 && code <= 97))
            foreground = code;
          else if (code >= 40 && code <= 47)
            background = code;
          else
            faults.push_back("SGR " + std::to_string(code));
        }
        break;
      case 'r':
        regionTop = n(0, 1), regionBottom = n(1, height);
        if (regionTop >= regionBottom || regionBottom > height) faults.push_back("bad region");
        if (homesOnRegionReset || numbers.size() > 1 || numbers[0] >= 0) row = 1, column = 1;
        break;
      case 'L':
      case 'M':
        shiftLines(final == 'M' ? n(0, 1) : -n(0, 1));
        break;
      default:
        faults.push_back(std::string("sequence ") + final);
    }
    if (row < 1 || row > height || column < 1 || column > width)
      faults.push_back("cursor off screen");
    return j + 1;
  }
};

}  // namespace koru::test
