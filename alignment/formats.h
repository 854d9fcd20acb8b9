#pragma once
// Each format's reader and writer, and the tests of its first lines; the table of formats
// (format_table.h) holds them. A reader is given text (binary bytes are refused before) and the
// limits.

#include <string_view>
#include <vector>

#include "alignment/alignment.h"
#include "alignment/text.h"

namespace koru::alignment {

// A UTF-8 byte order mark, which some programs write first; the readers pass over it.
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

inline std::string_view withoutByteOrderMark(std::string_view bytes) {
  if (bytes.starts_with(ByteOrderMark)) bytes.remove_prefix(ByteOrderMark.size());
  return bytes;
}

// NCBI's separator of the deflines of one record on a FASTA title line (Ctrl-A).
constexpr char DeflineSeparator = '\x01';

// Lines that begin a file of a format, for telling formats apart.
bool isClustalHeader(std::string_view line);
bool isPhylipHeader(std::string_view line);
bool isStockholmHeader(std::string_view line);
bool isNexusHeader(std::string_view line);
bool isPirHeader(std::string_view line);
// GCG files may begin with free text: the lines from the first one on are looked at.
bool beginsAsMsf(std::string_view firstLine, LineCursor lines);

// A large FASTA file is read in pieces at once, each beginning with a title line (fasta_pieces);
// each piece, and a small file, in one pass.
ReadResult readFasta(std::string_view text, const Limits& limits);
ReadResult readFastaInOnePass(std::string_view text, const Limits& limits);
ReadResult readClustal(std::string_view text, const Limits& limits);
ReadResult readPhylip(std::string_view text, const Limits& limits);
ReadResult readStockholm(std::string_view text, const Limits& limits);
ReadResult readNexus(std::string_view text, const Limits& limits);
ReadResult readMsf(std::string_view text, const Limits& limits);
ReadResult readPir(std::string_view text, const Limits& limits);

WriteResult writeFasta(std::vector<Record> records, WrittenBytes* to);
WriteResult writeClustal(std::vector<Record> records, WrittenBytes* to);
WriteResult writePhylip(std::vector<Record> records, WrittenBytes* to);
WriteResult writeStockholm(std::vector<Record> records, WrittenBytes* to);
WriteResult writeNexus(std::vector<Record> records, WrittenBytes* to);
WriteResult writeMsf(std::vector<Record> records, WrittenBytes* to);

}  // namespace koru::alignment
