#include <algorithm>

#include "alignment/formats.h"
#include "alignment/record_collector.h"

namespace koru::alignment {

namespace {

// Text holds no control bytes but tab, line ends and form feed. Checked a block at a time, with no
// branch for each byte, so that the check goes at the speed of memory.
bool isText(std::string_view bytes) {
  constexpr std::size_t Block = 4096;
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  for (std::size_t start = 0; start < bytes.size(); start += Block) {
    const std::size_t end = std::min(bytes.size(), start + Block);
    bool control = false;
    for (std::size_t i = start; i < end; ++i) {
      const unsigned char byte = data[i];
      control |= (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r' && byte != '\f') |
                 (byte == 0x7F);
    }
    if (control) return false;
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
    case Format::Pir:
      return readPir(text, limits);
  }
  return failure(format, "unknown format");
}

}  // namespace

ReadResult readAlignment(std::string_view bytes, const Limits& limits) {
  if (!isText(bytes)) return failure(Format::Fasta, "the file holds bytes that are not text");
  const auto format = detectFormat(bytes);
  if (!format) return failure(Format::Fasta, "the file is in none of the alignment formats");
  return readAs(withoutByteOrderMark(bytes), *format, limits);
}

ReadResult readAlignment(std::string_view bytes, Format format, const Limits& limits) {
  bytes = withoutByteOrderMark(bytes);
  if (!isText(bytes)) return failure(format, "the file holds bytes that are not text");
  return readAs(bytes, format, limits);
}

WriteResult writeAlignment(Format format, const std::vector<Record>& records) {
  switch (format) {
    case Format::Fasta:
      return writeFasta(records);
    case Format::Clustal:
      return writeClustal(records);
    case Format::Phylip:
      return writePhylip(records);
    case Format::Stockholm:
      return writeStockholm(records);
    case Format::Nexus:
      return writeNexus(records);
    case Format::Msf:
      return writeMsf(records);
    case Format::Pir:
      break;
  }
  return {};
}

}  // namespace koru::alignment
