#include "alignment/formats.h"
#include "alignment/record_collector.h"

namespace koru::alignment {

namespace {

// Text holds no control bytes but tab, line ends and form feed; a FASTA title line may hold the
// Ctrl-A that NCBI puts between the deflines of one record.
bool isText(std::string_view bytes, std::optional<Format> format) {
  bool lineStart = true;
  bool titleLine = false;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (lineStart) titleLine = format == Format::Fasta && c == '>';
    lineStart = c == '\n';
    if (c == DeflineSeparator && titleLine) continue;
    if ((byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r' && byte != '\f') ||
        byte == 0x7F)
      return false;
  }
  return true;
}

// `text` is checked to be text and has no byte order mark.
ReadResult readAs(std::string_view text, Format format, const Limits& limits) {
  switch (format) {
    case Format::Fasta:
      return readFasta(text, limits);
    case Format::Clustal:
      return readClustal(text, limits);
    case Format::Phylip:
      return readPhylip(text, limits);
    case Format::Stockholm:
      return readStockholm(text, limits);
    case Format::Nexus:
      return readNexus(text, limits);
    case Format::Msf:
      return readMsf(text, limits);
  }
  return failure(format, "unknown format");
}

}  // namespace

ReadResult readAlignment(std::string_view bytes, const Limits& limits) {
  const auto format = detectFormat(bytes);
  if (!isText(bytes, format))
    return failure(Format::Fasta, "the file holds bytes that are not text");
  if (!format) return failure(Format::Fasta, "the file is in none of the alignment formats");
  return readAs(withoutByteOrderMark(bytes), *format, limits);
}

ReadResult readAlignment(std::string_view bytes, Format format, const Limits& limits) {
  bytes = withoutByteOrderMark(bytes);
  if (!isText(bytes, format)) return failure(format, "the file holds bytes that are not text");
  return readAs(bytes, format, limits);
}

WriteResult writeAlignment(Format format, std::vector<Record> records) {
  switch (format) {
    case Format::Fasta:
      return writeFasta(std::move(records));
    case Format::Clustal:
      return writeClustal(std::move(records));
    case Format::Phylip:
      return writePhylip(std::move(records));
    case Format::Stockholm:
      return writeStockholm(std::move(records));
    case Format::Nexus:
      return writeNexus(std::move(records));
    case Format::Msf:
      return writeMsf(std::move(records));
  }
  return {};
}

}  // namespace koru::alignment
