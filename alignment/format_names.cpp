/*
 * Finds a Format by a file name's extension or by its word, and a Format's word, all by searching
 * the format table, so that a new row there serves every lookup.
 */
#include "alignment/format_table.h"

namespace koru::alignment {

std::optional<Format> formatForFileName(std::string_view fileName) {
  // Directories go first, so that their dots don't count: "a.fa/x" has no extension, nor has ".fa"
  // alone.
  const std::size_t slash = fileName.rfind('/');
  if (slash != std::string_view::npos) fileName.remove_prefix(slash + 1);
  const std::size_t dot = fileName.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return std::nullopt;
  const std::string_view extension = fileName.substr(dot + 1);
  for (const FormatRow& row : formatTable())
    for (const std::string_view known : words(row.extensions))
      if (row.write && equalCaseBlind(extension, known)) return row.format;
  return std::nullopt;
}

std::optional<Format> formatForWord(std::string_view word) {
  for (const FormatRow& row : formatTable())
    if (row.write && equalCaseBlind(word, row.word)) return row.format;
  return std::nullopt;
}

std::string_view formatWord(Format format) {
  const FormatRow* row = formatRow(format);
  return row ? row->word : std::string_view();
}

}  // namespace koru::alignment
