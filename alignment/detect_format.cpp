// Telling the format by the first lines of the file.
#include "alignment/format_table.h"
#include "alignment/formats.h"

namespace koru::alignment {

std::optional<Format> detectFormat(std::string_view bytes) {
  LineCursor lines(withoutByteOrderMark(bytes));
  std::string_view line;
  if (!lines.nextContent(line)) return std::nullopt;
  lines.putBack();
  for (const bool weakSign : {false, true})
    for (const FormatRow& row : formatTable())
      if (row.weakSign == weakSign && row.begins(line, lines)) return row.format;
  return std::nullopt;
}

}  // namespace koru::alignment
