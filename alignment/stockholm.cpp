// Stockholm 1.0: "# STOCKHOLM 1.0", lines of "name residues" in blocks (a name may come again in
// each block), markup lines beginning with '#', and "//" at the end.
#include <unordered_map>

#include "alignment/formats.h"
#include "alignment/record_collector.h"
#include "alignment/text.h"
#include "alignment/written_records.h"

namespace koru::alignment {

namespace {

constexpr std::string_view Header = "# STOCKHOLM 1.0";

// A name that reads back as markup or as the end of the alignment.
bool isMarkup(std::string_view name) {
  // readStockholm() would skip a line whose name is "#1" as markup, losing the sequence;
  // prepareRecords() writes such a name as "_#1".
  return name.starts_with('#') || name == "//";
}

}  // namespace

bool isStockholmHeader(std::string_view line) {
  // Looser than the header written here: any version and either case will do.
  return startsWithCaseBlind(trimmed(line), "# STOCKHOLM");
}

ReadResult readStockholm(std::string_view text, const Limits& limits) {
  LineCursor lines(text);
  std::string_view line;
  // The result needs no check: in an empty or blank text `line` is left blank, and the header test
  // fails.
  lines.nextContent(line);
  if (!isStockholmHeader(line))
    return failure(Format::Stockholm, "the file has no \"# STOCKHOLM 1.0\" line");

  RecordCollector records(limits);
  // The keys are views into `text`, which outlives the map, so no name is copied.
  std::unordered_map<std::string_view, std::size_t> indexOf;
  bool closed = false;
  while (lines.next(line)) {
    const std::string_view content = trimmed(line);
    if (content == "//") {
      closed = true;
      break;
    }
    if (content.empty() || content.front() == '#') continue;
    const auto found = words(content);
    if (found.size() == 1)
      return failure(Format::Stockholm, atLine(lines) + "a name without residues");
    if (found.size() > 2)
      return failure(Format::Stockholm, atLine(lines) + "more than a name and residues");
    // records.count() is the index add() gives next, so map and collector agree as long as add()
    // follows each new key. Lines "a AC", "b GG", "a GT", "b CC" make record 0 "ACGT" and record 1
    // "GGCC". A name repeated within one block extends its record likewise.
    auto [entry, added] = indexOf.try_emplace(found[0], records.count());
    if (added) records.add(found[0]);
    records.append(entry->second, found[1]);
  }
  // Without this a file cut off between two blocks would pass as a shorter alignment.
  if (!closed) return failure(Format::Stockholm, "the file ends before the closing \"//\"");
  while (lines.next(line)) {
    if (isBlankLine(line)) continue;
    if (isStockholmHeader(line))
      return failure(Format::Stockholm,
                     atLine(lines) + "a second alignment; only files of one are read");
    return failure(Format::Stockholm, atLine(lines) + "text after the closing \"//\"");
  }
  return records.finishAligned(Format::Stockholm);
}

WriteResult writeStockholm(std::vector<Record> records, WrittenBytes* to) {
  NameRule rule;
  rule.formatName = "Stockholm";
  rule.reserved = isMarkup;
  WrittenRecords prepared = prepareRecords(std::move(records), rule, true);
  // One more than the longest name, so at least one blank parts every name from its residues.
  const std::size_t width = prepared.longestName + 1;

  WrittenText written(to);
  std::string& out = written.text;
  out.append(Header);
  out.append("\n\n");
  // A single block: each sequence stands whole on one line, whatever its length.
  for (std::size_t i = 0; i < prepared.names.size(); ++i) {
    appendPadded(out, prepared.names[i], width);
    out.append(prepared.residues[i]);
    out.push_back('\n');
    written.handOver();
  }
  out.append("//\n");
  return {written.finish(), std::move(prepared.changes)};
}

}  // namespace koru::alignment
