/*
 * Writes a converter table as sequential PHYLIP text and supplies the profile through which the
 * shared converter calls it. Residues pass one by one through phylipResidue, and each record must
 * hold at least siteCount of them.
 */
#include "convert/phylip/phylip_writer.h"

#include "savefile/sequence_record.h"

namespace koru {

namespace {

constexpr int ResiduesPerLine = 60;

// Replaces one character by one, never dropping any, so the columns stay aligned and the count in
// the first line stays true.
uint8_t phylipResidue(uint8_t residue) {
  switch (residue) {
    case ' ':
    case '=':
    case '.':
    case SegmentMarker:
      return '-';
    default:
      return residue;
  }
}

}  // namespace

const ConverterProfile PhylipProfile{
    .title = "KORU  to  PHYLIP  file  conversion  utility.",
    .note = "NOTE:  The default maximum sequence length is 5000 sites ",
    .maxSites = 5000,
    .maxHeld = 21,
    .acceptsProtein = true,
    .minSequences = 3,
    .tooFewMessage = "ERROR   you have to have at least three sequences of the main type",
    .retryAfterNotSaveFile = true,
    .outNameWidth = 10,
    .lengthPhase = LengthPhase::AlwaysAsk,
    .clashReport = ClashReport::TwoNamesOnOneLine,
    .firstWordsMustDiffer = false,
    .writeOutput = writePhylip,
};

std::string writePhylip(const ConverterTable& table) {
  std::string out = std::to_string(table.sequences.size()) + "     " +
                    std::to_string(table.siteCount) + std::string(LineEnd);
  for (const ConverterRecord& sequence : table.sequences) {
    // No separator is added: the name's fixed width of 10 sets where the residues begin.
    out += sequence.outName;  // the first residues follow on its line
    for (int p = 1; p <= table.siteCount; ++p) {
      out.push_back(
          static_cast<char>(phylipResidue(sequence.residues[static_cast<std::size_t>(p - 1)])));
      // p counts residues, not the name, so the first line is 10 characters longer than the next.
      // With 130 sites the breaks fall after 60 and 120, and the last 10 get theirs below.
      if (p % ResiduesPerLine == 0) out += LineEnd;
    }
    // No empty line after a last line of 60: PHYLIP would read it as the next name.
    if (table.siteCount % ResiduesPerLine != 0) out += LineEnd;
  }
  return out;
}

}  // namespace koru
