/*
 * Turns the settled table into FASTA text with CRLF line ends and holds the settings under which
 * the shared frame runs for this format. The profile switches the length phase off, so each
 * sequence keeps its own length, and it hands writeClustal to the frame, which calls it once the
 * names are settled.
 */
#include "convert/clustal/clustal_writer.h"

#include <string_view>

namespace koru {

namespace {

constexpr int ResiduesPerLine = 60;

bool isResidueLetter(uint8_t mainType, uint8_t c) {
  if (mainType == 'P') return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  return std::string_view("ACGNRTUYacgnrtuy").find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

const ConverterProfile ClustalProfile{
    .title = "KORU  to  Clustal  file  conversion  utility.",
    .note = "NOTE:  The default maximum sequence length is 1200 sites ",
    .maxSites = 1200,
    .maxHeld = 21,
    .acceptsProtein = true,
    .minSequences = 2,
    .tooFewMessage = "ERROR   you have to have at least two sequences of the main type",
    .retryAfterNotSaveFile = false,
    .outNameWidth = 10,
    .lengthPhase = LengthPhase::None,
    .clashReport = ClashReport::TwoNamesOnOneLine,
    // Clustal takes a name up to its first blank and refuses two equal names.
    .firstWordsMustDiffer = true,
    .writeOutput = writeClustal,
};

std::string writeClustal(const ConverterTable& table) {
  std::string out;
  for (const ConverterRecord& sequence : table.sequences) {
    out += '>';
    out += sequence.outName;
    out += LineEnd;
    int written = 0;
    for (const uint8_t residue : sequence.residues) {
      if (!isResidueLetter(table.mainType, residue)) continue;
      out.push_back(static_cast<char>(residue));
      // Only letters written are counted, so a dropped gap does not shorten a line: 130 letters
      // give 60, 60 and 10.
      if (++written % ResiduesPerLine == 0) out += LineEnd;
    }
    out += LineEnd;
  }
  return out;
}

}  // namespace koru
