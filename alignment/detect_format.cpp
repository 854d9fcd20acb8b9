// Telling the format by the first lines of the file.
#include <array>

#include "alignment/alignment.h"
#include "alignment/text.h"

namespace koru::alignment {

namespace {

// The first words of the headers that Clustal and the programs writing its format put first.
constexpr std::array<std::string_view, 7> ClustalHeaders = {
    "CLUSTAL", "MUSCLE", "PROBCONS", "MSAPROBS", "Kalign", "Biopython", "T-COFFEE"};

bool isClustalHeader(std::string_view line) {
  for (const auto header : ClustalHeaders)
    if (startsWithWord(line, header)) return true;
  return false;
}

// Two whole numbers, the count of sequences and of sites, maybe followed by option letters.
bool isPhylipHeader(std::string_view line) {
  const auto found = words(line);
  return found.size() >= 2 && wholeNumber(found[0]) >= 0 && wholeNumber(found[1]) >= 0;
}

// The MSF line: "... MSF: 120  Type: P ... Check: 1234 .."
bool isMsfHeaderLine(std::string_view line) {
  const std::string_view text = trimmed(line);
  return text.find("MSF:") != std::string_view::npos && text.ends_with("..");
}

// GCG files may begin with free text; the MSF line comes before the "//" that opens the blocks.
bool hasMsfHeader(LineCursor lines) {
  std::string_view line;
  while (lines.next(line)) {
    if (isMsfHeaderLine(line)) return true;
    if (trimmed(line) == "//") return false;
  }
  return false;
}

}  // namespace

std::optional<Format> detectFormat(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  LineCursor lines(bytes);
  std::string_view line;
  while (lines.next(line) && isBlankLine(line)) {
  }
  if (isBlankLine(line)) return std::nullopt;
  lines.putBack();
  if (line.front() == '>') return Format::Fasta;
  if (isClustalHeader(line)) return Format::Clustal;
  if (startsWithWord(trimmed(line), "# STOCKHOLM")) return Format::Stockholm;
  if (startsWithWord(trimmed(line), "#NEXUS")) return Format::Nexus;
  if (startsWithWord(trimmed(line), "!!AA_MULTIPLE_ALIGNMENT") ||
      startsWithWord(trimmed(line), "!!NA_MULTIPLE_ALIGNMENT") || hasMsfHeader(lines))
    return Format::Msf;
  if (isPhylipHeader(line)) return Format::Phylip;
  return std::nullopt;
}

}  // namespace koru::alignment
