/*
 * Lays out a converter table as LWL85 text and supplies the profile that ties this writer to the
 * shared converter. The writer trusts the table: each record must hold at least siteCount
 * residues, as the one count serves them all.
 */
#include "convert/lwl85/lwl85_writer.h"

namespace koru {

namespace {

constexpr int ResiduesPerLine = 60;
constexpr int GroupSize = 3;
constexpr char GroupFill = '?';

}  // namespace

const ConverterProfile Lwl85Profile{
    .title = "KORU  to  LWL85  file  conversion  utility.",
    .note = "NOTE:  The default maximum sequence length is 2100 sites, 10  species ",
    .maxSites = 2100,
    .maxHeld = 10,
    .acceptsProtein = false,
    .minSequences = 2,
    .tooFewMessage = "ERROR   you have to have at least two sequences of the main type",
    .retryAfterNotSaveFile = true,
    .outNameWidth = 59,
    .lengthPhase = LengthPhase::AskWhenLengthsDiffer,
    .clashReport = ClashReport::ThreeLines,
    .firstWordsMustDiffer = false,
    .writeOutput = writeLwl85,
};

std::string writeLwl85(const ConverterTable& table) {
  std::string out;
  const std::string sites = std::to_string(table.siteCount);
  for (const ConverterRecord& sequence : table.sequences) {
    // 2100 sites give 16 blanks and four digits. The test keeps the unsigned subtraction from
    // wrapping.
    if (sites.size() < 20) out.append(20 - sites.size(), ' ');
    out += sites;
    out += ' ';
    out += sequence.outName;
    out += LineEnd;
    out += ' ';
    for (int p = 1; p <= table.siteCount; ++p) {
      out.push_back(static_cast<char>(sequence.residues[static_cast<std::size_t>(p - 1)]));
      // 60 is also a multiple of 3, so the line test must come first, or no line would ever break.
      if (p % ResiduesPerLine == 0) {
        out += LineEnd;
        out += ' ';
      } else if (p % GroupSize == 0) {
        out += ' ';
      }
    }
    // 100 sites leave one residue over, so two fills are added; for 99 the outer remainder turns 3
    // into 0.
    out.append(static_cast<std::size_t>((GroupSize - table.siteCount % GroupSize) % GroupSize),
               GroupFill);
    out += LineEnd;
  }
  return out;
}

}  // namespace koru
