// Clustal: a header line, then blocks of "name residues [count]" lines, the same names in the same
// order in every block; a line that begins with a blank marks the conserved columns.
#include <algorithm>
#include <array>
#include <bitset>
#include <cstring>

#include "alignment/byte_scan.h"
#include "alignment/formats.h"
#include "alignment/record_collector.h"
#include "alignment/text.h"
#include "alignment/written_records.h"

namespace koru::alignment {

namespace {

constexpr std::size_t BlockWidth = 60;

// The first words of the headers that Clustal and the programs writing its format put first.
constexpr std::array<std::string_view, 7> Headers = {"CLUSTAL", "MUSCLE",    "PROBCONS", "MSAPROBS",
                                                     "Kalign",  "Biopython", "T-COFFEE"};

// Clustal's groups of amino acids alike in strength and in size, for the marks ':' and '.'.
constexpr std::array<std::string_view, 9> StrongGroups = {"STA",  "NEQK", "NHQK", "NDEQ", "QHRK",
                                                          "MILV", "MILF", "HY",   "FYW"};
constexpr std::array<std::string_view, 11> WeakGroups = {
    "CSA", "ATV", "SAG", "STNK", "STPA", "SGND", "SNDEQK", "NDEQHK", "NEQHRK", "FVLIM", "HFY"};

// The characters a column holds, upper case.
using Column = std::bitset<256>;

Column columnOf(std::string_view characters) {
  Column column;
  for (const char c : characters) column.set(static_cast<unsigned char>(c));
  return column;
}

template <std::size_t N>
std::array<Column, N> columnsOf(const std::array<std::string_view, N>& groups) {
  std::array<Column, N> columns;
  for (std::size_t i = 0; i < N; ++i) columns[i] = columnOf(groups[i]);
  return columns;
}

template <std::size_t N>
bool inOneGroup(const std::array<Column, N>& groups, const Column& column) {
  for (const auto& group : groups)
    if ((column & ~group).none()) return true;
  return false;
}

// The mark under a column, as clustalw writes it: '*' where every residue is the same, ':' and
// '.' where the amino acids all fall in a strong or a weak group, a blank where any is a gap.
// `first` is the column's first character.
char conservationMark(const Column& column, unsigned char first, bool protein) {
  static const std::array<Column, StrongGroups.size()> strong = columnsOf(StrongGroups);
  static const std::array<Column, WeakGroups.size()> weak = columnsOf(WeakGroups);
  if (column.test(static_cast<unsigned char>(Gap))) return ' ';
  if (column == Column().set(first)) return '*';
  if (!protein) return ' ';
  if (inOneGroup(strong, column)) return ':';
  if (inOneGroup(weak, column)) return '.';
  return ' ';
}

// The line under a block, in the residues' columns: other readers take it for the block's end.
// Whether a column is all one residue, or holds a gap, is told a row at a time; only the columns of
// protein that are neither are gathered into sets.
void appendConservationLine(std::string& out, const WrittenRecords& prepared, std::size_t start,
                            std::size_t width, bool protein) {
  out.append(width, ' ');
  const std::size_t end = std::min(prepared.length, start + BlockWidth);
  const std::size_t columns = end - start;
  // The block's columns in byte blocks, the lanes after its last column unused.
  constexpr std::size_t Lanes = (BlockWidth + BlockBytes - 1) / BlockBytes * BlockBytes;
  const auto rowOf = [&](const std::string& residues, std::array<uint8_t, Lanes>& spare) {
    const auto* row = reinterpret_cast<const uint8_t*>(residues.data()) + start;
    if (start + Lanes <= residues.size()) return row;
    std::memcpy(spare.data(), row, columns);
    return static_cast<const uint8_t*>(spare.data());
  };
  std::array<uint8_t, Lanes> spare{};
  std::array<ByteBlock, Lanes / BlockBytes> first;
  std::array<Mask, Lanes / BlockBytes> sameBlocks;
  std::array<Mask, Lanes / BlockBytes> gapBlocks{};
  const uint8_t* firstRow = rowOf(prepared.residues.front(), spare);
  for (std::size_t k = 0; k < first.size(); ++k) {
    first[k] = upperCaseBytes(loadBlock(firstRow + k * BlockBytes));
    sameBlocks[k] = ~Mask{};
  }
  for (const auto& residues : prepared.residues) {
    const uint8_t* row = rowOf(residues, spare);
    for (std::size_t k = 0; k < first.size(); ++k) {
      const ByteBlock block = loadBlock(row + k * BlockBytes);
      sameBlocks[k] &= upperCaseBytes(block) == first[k];
      gapBlocks[k] |= block == static_cast<uint8_t>(Gap);
    }
  }
  std::array<int8_t, Lanes> same;
  std::array<int8_t, Lanes> gap;
  std::memcpy(same.data(), sameBlocks.data(), Lanes);
  std::memcpy(gap.data(), gapBlocks.data(), Lanes);
  for (std::size_t p = 0; p < columns; ++p) {
    if (gap[p] || same[p] || !protein) {
      out.push_back(!gap[p] && same[p] ? '*' : ' ');
      continue;
    }
    Column column;
    for (const auto& residues : prepared.residues)
      column.set(static_cast<unsigned char>(upperCase(residues[start + p])));
    const char head = upperCase(prepared.residues.front()[start + p]);
    out.push_back(conservationMark(column, static_cast<unsigned char>(head), protein));
  }
  out.push_back('\n');
}

}  // namespace

bool isClustalHeader(std::string_view line) {
  for (const auto header : Headers)
    if (startsWithCaseBlind(line, header)) return true;
  return false;
}

ReadResult readClustal(std::string_view text, const Limits& limits) {
  LineCursor lines(text);
  std::string_view line;
  lines.nextContent(line);
  if (!isClustalHeader(line)) return failure(Format::Clustal, "the file has no Clustal header");

  RecordCollector records(limits);
  std::size_t block = 0;    // blocks done
  std::size_t inBlock = 0;  // lines of the block being read
  auto endBlock = [&]() -> std::string {
    if (inBlock == 0) return {};
    ++block;
    const std::size_t lines = inBlock;
    inBlock = 0;
    if (block > 1 && lines != records.count())
      return "block " + std::to_string(block) + " holds " + std::to_string(lines) +
             " sequences, the first " + std::to_string(records.count());
    return {};
  };
  while (lines.next(line)) {
    if (isBlankLine(line) || line.front() == ' ' || line.front() == '\t') {
      if (std::string error = endBlock(); !error.empty()) return failure(Format::Clustal, error);
      continue;
    }
    if (isClustalHeader(line))
      return failure(Format::Clustal,
                     atLine(lines) + "a second alignment; only files of one are read");
    const auto found = words(line);
    if (found.size() == 1)
      return failure(Format::Clustal, atLine(lines) + "a name without residues");
    std::size_t index = inBlock;
    if (block == 0) {
      index = records.add(found[0]);
    } else if (index >= records.count()) {
      return failure(Format::Clustal, atLine(lines) + "more sequences than in the first block");
    } else if (records.name(index) != found[0]) {
      return failure(Format::Clustal, atLine(lines) + "\"" + std::string(found[0]) +
                                          "\" where the first block has \"" + records.name(index) +
                                          "\"");
    }
    ++inBlock;
    // Older files split the residues into groups; a number after them counts the residues so far.
    const long count = found.size() > 2 ? wholeNumber(found.back()) : -1;
    const std::size_t groups = found.size() - (count >= 0 ? 1 : 0);
    for (std::size_t w = 1; w < groups; ++w) records.append(index, found[w]);
    if (count >= 0 && static_cast<std::size_t>(count) != records.residueCount(index))
      return failure(Format::Clustal,
                     atLine(lines) + "the count at the end is not the residues so far");
  }
  if (std::string error = endBlock(); !error.empty()) return failure(Format::Clustal, error);
  return records.finishAligned(Format::Clustal);
}

WriteResult writeClustal(std::vector<Record> records, WrittenBytes* to) {
  NameRule rule;
  rule.formatName = "Clustal";
  rule.reserved = isClustalHeader;
  WrittenRecords prepared = prepareRecords(std::move(records), rule, true);
  const std::size_t width = prepared.longestName + 6;
  const bool protein = !allNucleotides(prepared.residues);

  // Each name as it begins every line of its sequence.
  std::vector<std::string> heads(prepared.names.size());
  for (std::size_t i = 0; i < heads.size(); ++i) appendPadded(heads[i], prepared.names[i], width);

  WrittenText written(to);
  std::string& out = written.text;
  out = "CLUSTAL multiple sequence alignment written by KORU\n\n";
  const std::size_t blocks = (prepared.length + BlockWidth - 1) / BlockWidth;
  std::size_t blockBytes = 1 + width + BlockWidth + 1;  // the blank line, the conservation line
  for (const std::string& head : heads) blockBytes += head.size() + BlockWidth + 1;
  written.reserve(out.size() + blocks * blockBytes);
  for (std::size_t start = 0; start < prepared.length; start += BlockWidth) {
    out.push_back('\n');
    for (std::size_t i = 0; i < heads.size(); ++i) {
      out.append(heads[i]);
      out.append(std::string_view(prepared.residues[i]).substr(start, BlockWidth));
      out.push_back('\n');
    }
    appendConservationLine(out, prepared, start, width, protein);
    written.handOver();
  }
  return {written.finish(), std::move(prepared.changes)};
}

}  // namespace koru::alignment
