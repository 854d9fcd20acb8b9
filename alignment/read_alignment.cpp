#include "alignment/formats.h"
#include "alignment/record_collector.h"

namespace koru::alignment {

namespace {

// Text holds no control bytes but tab, line ends and form feed.
bool isText(std::string_view bytes) {
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r' && byte != '\f') ||
        byte == 0x7F)
      return false;
  }
  return true;
}

std::string_view withoutByteOrderMark(std::string_view bytes) {
  if (bytes.starts_with(ByteOrderMark)) bytes.remove_prefix(ByteOrderMark.size());
  return bytes;
}

}  // namespace

ReadResult readAlignment(std::string_view bytes, const Limits& limits) {
  if (!isText(bytes)) return failure(Format::Fasta, "the file holds bytes that are not text");
  const auto format = detectFormat(bytes);
  if (!format) return failure(Format::Fasta, "the file is in none of the alignment formats");
  return readAlignment(bytes, *format, limits);
}

ReadResult readAlignment(std::string_view bytes, Format format, const Limits& limits) {
  bytes = withoutByteOrderMark(bytes);
  if (!isText(bytes)) return failure(format, "the file holds bytes that are not text");
  switch (format) {
    case Format::Fasta:
      return readFasta(bytes, limits);
    case Format::Clustal:
      return readClustal(bytes, limits);
    case Format::Phylip:
      return readPhylip(bytes, limits);
    case Format::Stockholm:
      return readStockholm(bytes, limits);
    case Format::Nexus:
      return readNexus(bytes, limits);
    case Format::Msf:
      return readMsf(bytes, limits);
  }
  return failure(format, "unknown format");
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
  }
  return {};
}

}  // namespace koru::alignment
