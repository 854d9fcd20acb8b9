#pragma once
// What the line-scroll tests share: the residues they scroll through, and what a terminal shows,
// cell by cell, from a capture with colours.
//
// What a terminal shows, cell by cell, from rows with SGR colour codes in them (as tmux's
// capture-pane -e gives them, the colours of one row going on into the next): each cell as its
// glyph, its background and, unless it is a blank, its foreground. Two screens that look the same
// give the same rows.

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

namespace koru::e2e {

inline constexpr std::string_view KeySummary = "F1=space F2=Delspace F3=Help";

// 1,500 residues that repeat no line of 60.
inline std::string lineScrollResidues() {
  std::string text;
  unsigned state = 12345;
  for (int i = 0; i < 1500; ++i) {
    state = state * 1103515245u + 12345u;
    text += "ACGT"[(state >> 16) % 4];
  }
  return text;
}

// Whether row 1 shows this position and row 25 the key summary: the keys before have been handled.
inline bool showsPosition(const std::vector<std::string>& rows, int position) {
  std::string number = std::to_string(position);
  number.insert(0, 6 - number.size(), ' ');
  return rows.size() >= 25 && rows[0].find("Position" + number + " ") != std::string::npos &&
         rows[24].find(KeySummary) != std::string::npos;
}

inline std::vector<std::string> screenLooks(const std::vector<std::string>& rows) {
  std::vector<std::string> looks;
  int foreground = 39, background = 49;
  for (const std::string& row : rows) {
    std::string shown;
    std::size_t i = 0;
    while (i < row.size()) {
      if (row[i] == '\x1b' && i + 1 < row.size() && row[i + 1] == '[') {
        std::size_t j = i + 2;
        std::vector<int> codes{0};
        while (j < row.size() &&
               (std::isdigit(static_cast<unsigned char>(row[j])) || row[j] == ';')) {
          if (row[j] == ';') {
            codes.push_back(0);
          } else {
            codes.back() = codes.back() * 10 + (row[j] - '0');
          }
          ++j;
        }
        if (j < row.size() && row[j] == 'm') {
          for (int code : codes) {
            if (code == 0) {
              foreground = 39, background = 49;
            } else if ((code >= 30 && code <= 39) || (code >= 90 && code <= 97)) {
              foreground = code;
            } else if ((code >= 40 && code <= 49) || (code >= 100 && code <= 107)) {
              background = code;
            }
          }
        }
        i = j + 1;
        continue;
      }
      const auto lead = static_cast<unsigned char>(row[i]);
      const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
      const std::string glyph = row.substr(i, length);
      shown += glyph + "/" + std::to_string(background);
      if (glyph != " ") shown += "/" + std::to_string(foreground);
      shown += ' ';
      i += length;
    }
    looks.push_back(shown);
  }
  return looks;
}

}  // namespace koru::e2e
