#pragma once
// Every alignment format in one table: the names it is known by, how its content is told, its
// reader and its writer. Reading and writing, the names and extensions, the order in which the
// content is tried, WRITE ALIGNMENT's question and koruconv's usage all come from it.

#include <span>
#include <string_view>
#include <vector>

#include "alignment/alignment.h"
#include "alignment/text.h"

namespace koru::alignment {

struct FormatRow {
  Format format;
  std::string_view name;        // as the question and the messages show it: "MSF"
  std::string_view fullName;    // in a list of the formats: "GCG MSF"
  std::string_view word;        // for koruconv --to and its messages: "msf"
  std::string_view extensions;  // of file names, without the dot, a blank between them
  char letter;                  // the answer to WRITE ALIGNMENT's question; 0 for none
  // Whether a text is in the format, told by its first line with content and the lines from
  // that one on.
  bool (*begins)(std::string_view firstLine, LineCursor lines);
  bool weakSign;  // a sign many other files show too: tried only after every other format's
  ReadResult (*read)(std::string_view text, const Limits& limits);
  WriteResult (*write)(std::vector<Record> records, WrittenBytes* to);  // nullptr: read only
};

// In the order the formats are listed and their content is tried.
std::span<const FormatRow> formatTable();

// The row of `format`; nullptr for a value that has none.
const FormatRow* formatRow(Format format);

// The formats with a writer, in the table's order.
std::vector<Format> writtenFormats();

}  // namespace koru::alignment
