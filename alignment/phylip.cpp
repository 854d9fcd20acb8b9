// PHYLIP: a line with the number of sequences and of sites, then the sequences, each begun by its
// name: in strict files the first ten characters, in relaxed files the first word. Sequential
// files give each sequence whole, over as many lines as it takes; interleaved files give a line of
// each in turn, names only in the first block. The counts tell the layouts apart.
#include <algorithm>
#include <optional>

#include "alignment/formats.h"
#include "alignment/record_collector.h"
#include "alignment/text.h"
#include "alignment/written_records.h"

namespace koru::alignment {

namespace {

constexpr std::size_t StrictNameWidth = 10;
constexpr std::size_t LineWidth = 60;
constexpr std::size_t GroupWidth = 10;
constexpr long MaxCount = 100000000;

struct Layout {
  bool interleaved;
  bool strictNames;
};

struct Counts {
  std::size_t sequences;
  std::size_t sites;
};

// The name and the residues of a line that begins a sequence.
std::pair<std::string_view, std::string_view> splitName(std::string_view line, bool strict) {
  if (strict) {
    const std::size_t width = std::min(line.size(), StrictNameWidth);
    return {trimmed(line.substr(0, width)), line.substr(width)};
  }
  const std::string_view name = firstWord(line);
  const std::size_t end = static_cast<std::size_t>(name.data() - line.data()) + name.size();
  return {name, line.substr(end)};
}

// The records as `layout` reads the lines after the first; nothing when the counts do not fit.
std::optional<ReadResult> readAs(const std::vector<std::string_view>& lines, Counts counts,
                                 Layout layout, const Limits& limits) {
  if (lines.size() < counts.sequences) return std::nullopt;
  RecordCollector records(limits);
  std::size_t next = 0;
  if (layout.interleaved) {
    // Each line of the first block holds residues after the name; a name alone on its line
    // belongs to a sequential file.
    for (; next < counts.sequences; ++next) {
      const auto [name, residues] = splitName(lines[next], layout.strictNames);
      if (isBlankLine(residues)) return std::nullopt;
      records.append(records.add(name), residues);
    }
    if ((lines.size() - next) % counts.sequences != 0) return std::nullopt;
    for (std::size_t i = 0; next < lines.size(); ++next, ++i) {
      records.append(i % counts.sequences, lines[next]);
      if (records.length(i % counts.sequences) > counts.sites) return std::nullopt;
    }
  } else {
    for (std::size_t s = 0; s < counts.sequences; ++s) {
      if (next == lines.size()) return std::nullopt;
      const auto [name, residues] = splitName(lines[next++], layout.strictNames);
      const std::size_t index = records.add(name);
      records.append(index, residues);
      while (records.length(index) < counts.sites && next < lines.size())
        records.append(index, lines[next++]);
    }
    if (next != lines.size()) return std::nullopt;
  }
  for (std::size_t i = 0; i < records.count(); ++i)
    if (records.length(i) != counts.sites) return std::nullopt;
  return records.finish(Format::Phylip);
}

}  // namespace

ReadResult readPhylip(std::string_view text, const Limits& limits) {
  LineCursor cursor(text);
  std::string_view line;
  cursor.nextContent(line);
  const auto header = words(line);
  const long sequences = header.size() >= 2 ? wholeNumber(header[0]) : -1;
  const long sites = header.size() >= 2 ? wholeNumber(header[1]) : -1;
  if (sequences < 0 || sites < 0 || sequences > MaxCount || sites > MaxCount)
    return failure(Format::Phylip, "the first line is not the number of sequences and of sites");
  if (sequences == 0) return failure(Format::Phylip, "the first line gives no sequences");
  if (sites == 0) return failure(Format::Phylip, "the first line gives no sites");

  std::vector<std::string_view> lines;
  while (cursor.next(line))
    if (!isBlankLine(line)) lines.push_back(line);
  const Counts counts{static_cast<std::size_t>(sequences), static_cast<std::size_t>(sites)};
  if (lines.size() < counts.sequences)
    return failure(Format::Phylip, "the file holds fewer lines than the " +
                                       std::to_string(sequences) +
                                       " sequences its first line gives");
  for (const Layout layout :
       {Layout{true, false}, Layout{true, true}, Layout{false, false}, Layout{false, true}})
    if (auto result = readAs(lines, counts, layout, limits)) return std::move(*result);
  return failure(Format::Phylip, "the residues do not make the " + std::to_string(sequences) +
                                     " sequences of " + std::to_string(sites) +
                                     " sites the first line gives");
}

// Names stand in a column of ten or more, at least one blank after the longest: strict readers
// read the file when every name is shorter than ten, relaxed readers always.
WriteResult writePhylip(std::vector<Record> records) {
  // Tree files made from the alignment cannot hold these in names.
  NameRule rule;
  rule.formatName = "PHYLIP";
  rule.forbidden = "()[],:;";
  WrittenRecords prepared = prepareRecords(std::move(records), rule, true);
  const std::size_t width = std::max(StrictNameWidth, prepared.longestName + 1);

  std::string out =
      std::to_string(prepared.names.size()) + " " + std::to_string(prepared.length) + "\n";
  for (std::size_t start = 0; start < prepared.length; start += LineWidth) {
    if (start > 0) out.push_back('\n');
    for (std::size_t i = 0; i < prepared.names.size(); ++i) {
      appendPadded(out, start == 0 ? std::string_view(prepared.names[i]) : std::string_view(),
                   width);
      appendGrouped(out, std::string_view(prepared.residues[i]).substr(start, LineWidth),
                    GroupWidth);
      out.push_back('\n');
    }
  }
  return {std::move(out), std::move(prepared.changes)};
}

}  // namespace koru::alignment
