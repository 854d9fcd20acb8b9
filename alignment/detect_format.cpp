// Telling the format by the first lines of the file.
#include "alignment/formats.h"
#include "alignment/text.h"

namespace koru::alignment {

namespace {

// Two whole numbers, the count of sequences and of sites, maybe followed by option letters.
bool isPhylipHeader(std::string_view line) {
  const auto found = words(line);
  return found.size() >= 2 && wholeNumber(found[0]) >= 0 && wholeNumber(found[1]) >= 0;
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
  LineCursor lines(withoutByteOrderMark(bytes));
  std::string_view line;
  if (!lines.nextContent(line)) return std::nullopt;
  lines.putBack();
  if (line.front() == '>') return isPirHeader(line) ? Format::Pir : Format::Fasta;
  if (isClustalHeader(line)) return Format::Clustal;
  if (isStockholmHeader(line)) return Format::Stockholm;
  if (startsWithCaseBlind(trimmed(line), "#NEXUS")) return Format::Nexus;
  if (startsWithCaseBlind(trimmed(line), "!!AA_MULTIPLE_ALIGNMENT") ||
      startsWithCaseBlind(trimmed(line), "!!NA_MULTIPLE_ALIGNMENT") || hasMsfHeader(lines))
    return Format::Msf;
  if (isPhylipHeader(line)) return Format::Phylip;
  return std::nullopt;
}

}  // namespace koru::alignment
