// FASTA: a '>' line names each record, the lines up to the next one hold its residues.
#include "alignment/formats.h"
#include "alignment/record_collector.h"
#include "alignment/text.h"
#include "alignment/written_records.h"

namespace koru::alignment {

namespace {

constexpr std::size_t LineWidth = 60;
// The bytes from `from` to the next line that begins with '>', or to the end: at least the
// residues of the record whose title line ends at `from`.
std::size_t bytesToNextTitle(std::string_view text, std::size_t from) {
  for (std::size_t at = text.find('>', from); at != std::string_view::npos;
       at = text.find('>', at + 1))
    if (text[at - 1] == '\n' || text[at - 1] == '\r') return at - from;
  return text.size() - from;
}

constexpr std::size_t ProgressStep = std::size_t{1} << 20;  // bytes read between two reports

}  // namespace

ReadResult readFastaInOnePass(std::string_view text, const Limits& limits) {
  LineCursor lines(text);
  RecordCollector records(limits);
  std::string_view line;
  bool inRecord = false;
  std::size_t current = 0;
  const char* reported = text.data();
  while (lines.next(line)) {
    // The lines before this one are done with.
    if (limits.progress != nullptr && line.data() - reported >= std::ptrdiff_t{ProgressStep}) {
      reported = line.data();
      limits.progress->readUpTo(reported);
    }
    if (!line.empty() && line.front() == '>') {
      // Of several deflines, the first names the record.
      const std::string_view title = line.substr(1);
      current = records.add(withoutTrailingBlanks(title.substr(0, title.find(DeflineSeparator))));
      const auto end = static_cast<std::size_t>(line.data() + line.size() - text.data());
      records.reserve(current, bytesToNextTitle(text, end));
      inRecord = true;
    } else if (!inRecord) {
      if (!isBlankLine(line))
        return failure(Format::Fasta, atLine(lines) + "residues before the first '>' line");
    } else {
      records.append(current, line);
    }
  }
  if (records.count() == 0) return failure(Format::Fasta, "the file holds no '>' line");
  return records.finish(Format::Fasta);
}

WriteResult writeFasta(std::vector<Record> records, WrittenBytes* to) {
  NameRule rule;
  rule.formatName = "FASTA";
  rule.blanksAllowed = true;
  rule.distinct = false;
  // ">P1;name" begins a PIR file.
  rule.reserved = [](std::string_view name) { return isPirHeader(">" + std::string(name)); };
  WrittenRecords prepared = prepareRecords(std::move(records), rule, false, ">");
  WrittenText written(to);
  std::string& out = written.text;
  for (std::size_t i = 0; i < prepared.names.size(); ++i) {
    out.push_back('>');
    out.append(prepared.names[i]);
    out.push_back('\n');
    appendWrapped(out, prepared.residues[i], LineWidth);
    written.handOver();
  }
  return {written.finish(), std::move(prepared.changes)};
}

}  // namespace koru::alignment
