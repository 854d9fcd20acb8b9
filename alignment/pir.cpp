// PIR (NBRF): each record a header ">P1;name" (P1, F1, DL, DC, RL, RC, N3, N1 or XX before the
// ';' give the kind of sequence), a title line, and the residues over as many lines as they take,
// ended by '*'. KORU reads it; it writes none.
#include <array>

#include "alignment/formats.h"
#include "alignment/record_collector.h"
#include "alignment/text.h"

namespace koru::alignment {

namespace {

constexpr std::array<std::string_view, 9> Kinds = {"P1", "F1", "DL", "DC", "RL",
                                                   "RC", "N3", "N1", "XX"};

}  // namespace

bool isPirHeader(std::string_view line) {
  if (line.size() < 4 || line[0] != '>' || line[3] != ';') return false;
  for (const auto kind : Kinds)
    if (line.substr(1, 2) == kind) return true;
  return false;
}

ReadResult readPir(std::string_view text, const Limits& limits) {
  LineCursor lines(text);
  RecordCollector records(limits);
  std::string_view line;
  std::size_t current = 0;
  bool inRecord = false;
  bool ended = true;  // the residues so far end with the '*' held back
  auto endRecord = [&]() -> std::string {
    if (inRecord && !ended)
      return "the residues of " + sequenceLabel(current, records.name(current)) +
             " do not end with '*'";
    return {};
  };
  while (lines.next(line)) {
    if (line.starts_with('>')) {
      if (std::string error = endRecord(); !error.empty()) return failure(Format::Pir, error);
      if (!isPirHeader(line))
        return failure(Format::Pir, atLine(lines) + "a header that is not '>P1;' and a name");
      current = records.add(trimmed(line.substr(4)));
      inRecord = true;
      ended = false;
      if (!lines.next(line))
        return failure(Format::Pir, atLine(lines) + "the file ends before the title line");
      continue;
    }
    if (isBlankLine(line)) continue;
    if (!inRecord)
      return failure(Format::Pir, atLine(lines) + "residues before the first '>' line");
    // A '*' held back was not the last: it is a residue.
    if (ended) records.appendOne(current, '*');
    std::string_view residues = withoutTrailingBlanks(line);
    ended = residues.ends_with('*');
    if (ended) residues.remove_suffix(1);
    records.append(current, residues);
  }
  if (std::string error = endRecord(); !error.empty()) return failure(Format::Pir, error);
  if (records.count() == 0) return failure(Format::Pir, "the file holds no '>' line");
  return records.finish(Format::Pir);
}

}  // namespace koru::alignment
