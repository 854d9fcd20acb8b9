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

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// PHYLIP passes over digits and blanks in residue lines.
void appendResidues(RecordCollector& records, std::size_t index, std::string_view line) {
  std::size_t start = 0;
  for (std::size_t i = 0; i <= line.size(); ++i)
    if (i == line.size() || isDigit(line[i])) {
      records.append(index, line.substr(start, i - start));
      start = i + 1;
    }
}

// A name that reads as residues: letters of one case and gaps, as a residue line begins.
bool looksLikeResidues(std::string_view name) {
  bool upper = false, lower = false;
  for (const char c : name) {
    if (c >= 'A' && c <= 'Z')
      upper = true;
    else if (c >= 'a' && c <= 'z')
      lower = true;
    else if (c != '-' && c != '.' && c != '?' && c != '*')
      return false;
  }
  return !(upper && lower);
}

// A word among residues that reads as a name: with digits (passed over, but rare in residue lines
// and common in names), '_' and the like, or a capital after a small letter ("seqB").
bool looksLikeName(std::string_view word) {
  for (std::size_t i = 0; i < word.size(); ++i) {
    const char c = word[i];
    if (isLetter(c)) {
      if (i > 0 && c >= 'A' && c <= 'Z' && word[i - 1] >= 'a' && word[i - 1] <= 'z') return true;
    } else if (c != '-' && c != '.' && c != '?' && c != '*' && c != '~') {
      return true;
    }
  }
  return false;
}

// One way of reading the file, and how much of it looks wrong that way: first sequences begun
// with blanks where the first is not (as the lines after an interleaved file's first block are),
// then names that read as residues and words among the residues that read as names.
struct Reading {
  ReadResult result;
  std::size_t indentedStarts = 0;
  std::size_t oddities = 0;
  Layout layout{};
  // Every name ends within the ten characters, blanks after it: the strict reading is the same.
  bool plainNames = true;
};

void countOddWords(std::string_view residues, std::size_t& oddities) {
  std::size_t i = 0;
  while (i < residues.size()) {
    while (i < residues.size() && isBlank(residues[i])) ++i;
    const std::size_t start = i;
    while (i < residues.size() && !isBlank(residues[i])) ++i;
    if (i > start && looksLikeName(residues.substr(start, i - start))) ++oddities;
  }
}

// The records as `layout` reads the lines after the first; nothing when the counts do not fit.
std::optional<Reading> readAs(const std::vector<std::string_view>& lines, Counts counts,
                              Layout layout, const Limits& limits) {
  if (lines.size() < counts.sequences) return std::nullopt;
  RecordCollector records(limits);
  Reading reading;
  reading.layout = layout;
  const bool firstIndented = isBlank(lines.front().front());
  auto startSequence = [&](std::string_view line) {
    if (!firstIndented && isBlank(line.front())) ++reading.indentedStarts;
    const auto [name, residues] = splitName(line, layout.strictNames);
    if (trimmed(line.substr(0, std::min(line.size(), StrictNameWidth))) != firstWord(line))
      reading.plainNames = false;
    if (looksLikeResidues(name)) ++reading.oddities;
    countOddWords(residues, reading.oddities);
    const std::size_t index = records.add(name);
    appendResidues(records, index, residues);
    return std::pair{index, residues};
  };
  auto continueSequence = [&](std::size_t index, std::string_view line) {
    countOddWords(line, reading.oddities);
    appendResidues(records, index, line);
  };
  std::size_t next = 0;
  if (layout.interleaved) {
    // Each line of the first block holds residues after the name; a name alone on its line
    // belongs to a sequential file.
    for (; next < counts.sequences; ++next)
      if (isBlankLine(startSequence(lines[next]).second)) return std::nullopt;
    if ((lines.size() - next) % counts.sequences != 0) return std::nullopt;
    for (std::size_t i = 0; next < lines.size(); ++next, ++i) {
      continueSequence(i % counts.sequences, lines[next]);
      if (records.length(i % counts.sequences) > counts.sites) return std::nullopt;
    }
  } else {
    for (std::size_t s = 0; s < counts.sequences; ++s) {
      if (next == lines.size()) return std::nullopt;
      const std::size_t index = startSequence(lines[next++]).first;
      while (records.length(index) < counts.sites && next < lines.size())
        continueSequence(index, lines[next++]);
      if (records.length(index) != counts.sites) return std::nullopt;
    }
    if (next != lines.size()) return std::nullopt;
  }
  for (std::size_t i = 0; i < records.count(); ++i)
    if (records.length(i) != counts.sites) return std::nullopt;
  reading.result = records.finish(Format::Phylip);
  return reading;
}

bool looksBetter(const Reading& a, const Reading& b) {
  return std::pair{a.indentedStarts, a.oddities} < std::pair{b.indentedStarts, b.oddities};
}

bool sameRecords(const ReadResult& a, const ReadResult& b) {
  if (a.records.size() != b.records.size()) return false;
  for (std::size_t i = 0; i < a.records.size(); ++i)
    if (a.records[i].name != b.records[i].name || a.records[i].residues != b.records[i].residues)
      return false;
  return true;
}

}  // namespace

// Two whole numbers, the count of sequences and of sites, maybe followed by option letters.
bool isPhylipHeader(std::string_view line) {
  const auto found = words(line);
  return found.size() >= 2 && wholeNumber(found[0]) >= 0 && wholeNumber(found[1]) >= 0;
}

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
  // The counts may fit more than one layout; the reading that looks least wrong is taken, and a
  // file that two readings fit equally well is refused rather than read the wrong way.
  std::optional<Reading> best;
  std::optional<Layout> rival;  // of a reading as good as the best that reads otherwise
  auto consider = [&](std::optional<Reading>& reading) {
    if (!reading) return;
    if (!best || looksBetter(*reading, *best)) {
      best = std::move(reading);
      rival.reset();
    } else if (!looksBetter(*best, *reading) && !sameRecords(reading->result, best->result)) {
      rival = reading->layout;
    }
  };
  for (const bool interleaved : {true, false}) {
    auto relaxed = readAs(lines, counts, Layout{interleaved, false}, limits);
    const bool strictIsTheSame = relaxed && relaxed->plainNames;
    consider(relaxed);
    if (strictIsTheSame) continue;
    auto strict = readAs(lines, counts, Layout{interleaved, true}, limits);
    consider(strict);
  }
  if (rival)
    return failure(
        Format::Phylip,
        rival->strictNames != best->layout.strictNames
            ? "the layout is ambiguous: names may be ten characters or the first word"
            : "the layout is ambiguous: the file reads as sequential and as interleaved");
  if (best) return std::move(best->result);
  return failure(Format::Phylip, "the residues do not make the " + std::to_string(sequences) +
                                     " sequences of " + std::to_string(sites) +
                                     " sites the first line gives");
}

// Names stand in a column of ten or more, at least one blank after the longest: strict readers
// read the file when every name is shorter than ten, relaxed readers always.
WriteResult writePhylip(std::vector<Record> records, WrittenBytes* to) {
  // Tree files made from the alignment cannot hold these in names.
  NameRule rule;
  rule.formatName = "PHYLIP";
  rule.forbidden = "()[],:;";
  // Readers pass over digits among the residues.
  WrittenRecords prepared = prepareRecords(std::move(records), rule, true, "0123456789");
  const std::size_t width = std::max(StrictNameWidth, prepared.longestName + 1);

  WrittenText written(to);
  std::string& out = written.text;
  out = std::to_string(prepared.names.size()) + " " + std::to_string(prepared.length) + "\n";
  for (std::size_t start = 0; start < prepared.length; start += LineWidth) {
    if (start > 0) out.push_back('\n');
    for (std::size_t i = 0; i < prepared.names.size(); ++i) {
      appendPadded(out, start == 0 ? std::string_view(prepared.names[i]) : std::string_view(),
                   width);
      appendGrouped(out, std::string_view(prepared.residues[i]).substr(start, LineWidth),
                    GroupWidth);
      out.push_back('\n');
    }
    written.handOver();
  }
  return {written.finish(), std::move(prepared.changes)};
}

}  // namespace koru::alignment
