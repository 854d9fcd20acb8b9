// Clustal: a header line, then blocks of "name residues [count]" lines, the same names in the same
// order in every block; a line that begins with a blank marks the conserved columns.
#include <array>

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

WriteResult writeClustal(const std::vector<Record>& records) {
  NameRule rule;
  rule.formatName = "Clustal";
  rule.reserved = isClustalHeader;
  WrittenRecords prepared = prepareRecords(records, rule, true);
  const std::size_t width = prepared.longestName + 6;

  std::string out = "CLUSTAL multiple sequence alignment written by KORU\n\n";
  for (std::size_t start = 0; start < prepared.length; start += BlockWidth) {
    out.push_back('\n');
    for (std::size_t i = 0; i < prepared.names.size(); ++i) {
      appendPadded(out, prepared.names[i], width);
      out.append(std::string_view(prepared.residues[i]).substr(start, BlockWidth));
      out.push_back('\n');
    }
  }
  return {std::move(out), std::move(prepared.changes)};
}

}  // namespace koru::alignment
