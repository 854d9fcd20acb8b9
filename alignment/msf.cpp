// GCG MSF: free text, the MSF line ("... MSF: 120  Type: P ... Check: 1234 .."), a "Name:" line for
// each sequence with its length, "//", then blocks of "name residues" lines, maybe under a line
// of column numbers. '.' and '~' are gaps.
#include <unordered_map>

#include "alignment/formats.h"
#include "alignment/record_collector.h"
#include "alignment/text.h"
#include "alignment/written_records.h"

namespace koru::alignment {

namespace {

constexpr std::size_t BlockWidth = 50;
constexpr std::size_t GroupWidth = 10;
constexpr int CheckCycle = 57;
constexpr int CheckModulus = 10000;

// The word after `key` among the words of a line, from the word `from` on (a Name: line's words
// after the name).
std::string_view valueAfter(const std::vector<std::string_view>& found, std::string_view key,
                            std::size_t from = 2) {
  for (std::size_t i = from; i + 1 < found.size(); ++i)
    if (found[i] == key) return found[i + 1];
  return {};
}

// True for an empty list too; readMsf passes over blank lines before it asks.
bool isNumberLine(const std::vector<std::string_view>& found) {
  for (const auto word : found)
    if (wholeNumber(word) < 0) return false;
  return true;
}

// GCG's checksum: each character as the file holds it, in capitals, weighed by its place in
// cycles of 57.
long checkWeight(std::size_t place, char c) {
  return static_cast<long>(place % CheckCycle + 1) * static_cast<unsigned char>(upperCase(c));
}

int checksum(std::string_view residues) {
  long sum = 0;
  for (std::size_t i = 0; i < residues.size(); ++i) sum += checkWeight(i, residues[i]);
  return static_cast<int>(sum % CheckModulus);
}

// The line that says which Check: values the residues do not give; empty when all do. A value
// not given is not checked.
std::string wrongChecks(const RecordCollector& records, const std::vector<long>& given,
                        const std::vector<long>& sums, long givenTotal) {
  std::size_t wrong = 0, first = 0;
  long total = 0;
  for (std::size_t i = 0; i < given.size(); ++i) {
    total = (total + sums[i] % CheckModulus) % CheckModulus;
    if (given[i] < 0 || given[i] == sums[i] % CheckModulus) continue;
    if (wrong++ == 0) first = i;
  }
  if (wrong == 1)
    return "the Check: of " + sequenceLabel(first, records.name(first)) +
           " does not match its residues";
  if (wrong > 1)
    return "the Check: values of " + std::to_string(wrong) +
           " sequences do not match their residues, the first " +
           sequenceLabel(first, records.name(first));
  if (givenTotal >= 0 && givenTotal != total)
    return "the Check: of the MSF line does not match the residues";
  return {};
}

// Both marks are needed, since the free text above may hold either one alone. detectFormat and
// readMsf share this test.
bool isMsfHeaderLine(std::string_view line) {
  const std::string_view text = trimmed(line);
  return text.find("MSF:") != std::string_view::npos && text.ends_with("..");
}

}  // namespace

// The MSF line comes before the "//" that opens the blocks.
bool beginsAsMsf(std::string_view firstLine, LineCursor lines) {
  if (startsWithCaseBlind(trimmed(firstLine), "!!AA_MULTIPLE_ALIGNMENT") ||
      startsWithCaseBlind(trimmed(firstLine), "!!NA_MULTIPLE_ALIGNMENT"))
    return true;
  std::string_view line;
  while (lines.next(line)) {
    if (isMsfHeaderLine(line)) return true;
    if (trimmed(line) == "//") return false;
  }
  return false;
}

ReadResult readMsf(std::string_view text, const Limits& limits) {
  LineCursor lines(text);
  std::string_view line;
  bool header = false;
  while (!header && lines.next(line)) header = isMsfHeaderLine(line);
  if (!header) return failure(Format::Msf, "the file has no MSF line");
  const long givenTotal = wholeNumber(valueAfter(words(line), "Check:", 0));

  RecordCollector records(limits, '~');
  std::unordered_map<std::string_view, std::size_t> indexOf;
  std::vector<long> lengths;
  std::vector<long> checks;  // as the Name: lines give them, -1 where they give none
  bool blocks = false;
  while (!blocks && lines.next(line)) {
    const std::string_view content = trimmed(line);
    if (content == "//") {
      blocks = true;
    } else if (content.starts_with("Name:")) {
      const auto found = words(content);
      if (found.size() < 2)
        return failure(Format::Msf, atLine(lines) + "a Name: line without a name");
      const long length = wholeNumber(valueAfter(found, "Len:"));
      if (length < 0) return failure(Format::Msf, atLine(lines) + "a Name: line without Len:");
      if (!indexOf.try_emplace(found[1], records.count()).second)
        return failure(Format::Msf,
                       atLine(lines) + "a second sequence named \"" + std::string(found[1]) + "\"");
      records.add(found[1]);
      lengths.push_back(length);
      checks.push_back(wholeNumber(valueAfter(found, "Check:")));
    }
  }
  if (!blocks) return failure(Format::Msf, "the file ends before the \"//\" line");
  if (records.count() == 0) return failure(Format::Msf, "the header names no sequences");

  std::vector<long> sums(records.count(), 0);
  while (lines.next(line)) {
    const auto found = words(line);
    if (found.empty()) continue;
    const auto entry = indexOf.find(found[0]);
    if (entry == indexOf.end()) {
      if (isNumberLine(found)) continue;
      return failure(Format::Msf, atLine(lines) + "\"" + std::string(found[0]) +
                                      "\" is not named in the header");
    }
    const std::size_t index = entry->second;
    for (std::size_t w = 1; w < found.size(); ++w) {
      for (std::size_t i = 0; i < found[w].size(); ++i)
        sums[index] += checkWeight(records.length(index) + i, found[w][i]);
      records.append(index, found[w]);
    }
  }
  for (std::size_t i = 0; i < records.count(); ++i)
    if (records.length(i) != static_cast<std::size_t>(lengths[i]))
      return failure(Format::Msf, sequenceLabel(i, records.name(i)) + " holds " +
                                      std::to_string(records.length(i)) +
                                      " sites, its Len: " + std::to_string(lengths[i]));
  std::string note = wrongChecks(records, checks, sums, givenTotal);
  ReadResult result = records.finish(Format::Msf);
  if (!note.empty()) result.notes.push_back(std::move(note));
  return result;
}

WriteResult writeMsf(std::vector<Record> records, WrittenBytes* to) {
  NameRule rule;
  rule.formatName = "MSF";
  // '~' reads back as a gap.
  WrittenRecords prepared = prepareRecords(std::move(records), rule, true, "~");
  const std::size_t width = prepared.longestName + 1;
  const bool nucleotides = allNucleotides(prepared.residues);
  int total = 0;
  std::vector<int> checks;
  for (const auto& residues : prepared.residues) {
    checks.push_back(checksum(residues));
    total = (total + checks.back()) % CheckModulus;
  }
  const std::string length = std::to_string(prepared.length);

  WrittenText written(to);
  std::string& out = written.text;
  out = nucleotides ? "!!NA_MULTIPLE_ALIGNMENT 1.0\n\n" : "!!AA_MULTIPLE_ALIGNMENT 1.0\n\n";
  out += " KORU MSF: " + length + "  Type: " + (nucleotides ? "N" : "P") +
         "  Check: " + std::to_string(total) + " ..\n\n";
  for (std::size_t i = 0; i < prepared.names.size(); ++i) {
    out += " Name: ";
    appendPadded(out, prepared.names[i], width);
    out += " Len: " + length + "  Check: " + std::to_string(checks[i]) + "  Weight: 1.00\n";
  }
  out += "\n//\n";
  for (std::size_t start = 0; start < prepared.length; start += BlockWidth) {
    out.push_back('\n');
    for (std::size_t i = 0; i < prepared.names.size(); ++i) {
      appendPadded(out, prepared.names[i], width);
      // Every record is padded to the length, so no block is empty.
      out.push_back(' ');
      appendGrouped(out, std::string_view(prepared.residues[i]).substr(start, BlockWidth),
                    GroupWidth);
      out.push_back('\n');
    }
    written.handOver();
  }
  return {written.finish(), std::move(prepared.changes)};
}

}  // namespace koru::alignment
