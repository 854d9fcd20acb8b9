#include <algorithm>
#include <utility>

#include "alignment/byte_scan.h"
#include "alignment/format_table.h"
#include "alignment/formats.h"
#include "alignment/record_collector.h"

namespace koru::alignment {

namespace {

bool isControl(unsigned char byte) {
  return (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r' && byte != '\f') ||
         byte == 0x7F;
}

// Text holds no control bytes but tab, line ends and form feed; a FASTA title line may hold the
// Ctrl-A that NCBI puts between the deflines of one record. Only a FASTA file with a control byte
// is looked at line by line.
bool isText(std::string_view bytes, std::optional<Format> format) {
  const bool control = anyByte(bytes, [](ByteBlock b) {
    return ((b < 0x20) & (b != '\t') & (b != '\n') & (b != '\r') & (b != '\f')) | (b == 0x7F);
  });
  if (!control) return true;
  if (format != Format::Fasta) return false;
  bool lineStart = true;
  bool titleLine = false;
  for (const char c : bytes) {
    if (lineStart) titleLine = c == '>';
    lineStart = c == '\n' || c == '\r';
    if (c == DeflineSeparator && titleLine) continue;
    if (isControl(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// `text` is checked to be text and has no byte order mark.
ReadResult readAs(std::string_view text, Format format, const Limits& limits) {
  if (const FormatRow* row = formatRow(format)) return row->read(text, limits);
  return failure(format, "unknown format");
}

}  // namespace

ReadResult readAlignment(std::string_view bytes, const Limits& limits) {
  const auto format = detectFormat(bytes);
  bytes = withoutByteOrderMark(bytes);
  if (!isText(bytes, format))
    return failure(Format::Fasta, "the file holds bytes that are not text");
  if (!format) return failure(Format::Fasta, "the file is in none of the alignment formats");
  return readAs(bytes, *format, limits);
}

ReadResult readAlignment(std::string_view bytes, Format format, const Limits& limits) {
  bytes = withoutByteOrderMark(bytes);
  if (!isText(bytes, format)) return failure(format, "the file holds bytes that are not text");
  return readAs(bytes, format, limits);
}

WriteResult writeAlignment(Format format, std::vector<Record> records, WrittenBytes* to) {
  const FormatRow* row = formatRow(format);
  if (!row || !row->write) return {};
  return row->write(std::move(records), to);
}

}  // namespace koru::alignment
