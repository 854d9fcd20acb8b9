#pragma once
// KORU2PHY: sequences of one type as PHYLIP's sequential input.

#include <string>

#include "convert/converter.h"

namespace koru {

extern const ConverterProfile PhylipProfile;

// The first line holds the number of sequences and of sites; then each sequence in turn, its
// 10-character name and its residues in lines of 60, the first of them on the name's line: a name
// on a line of its own makes protdist refuse the file. KORU's gaps other than
// '-' are written as '-', PHYLIP's gap, which PHYLIP does not skip as it skips a blank.
std::string writePhylip(const ConverterTable& table);

}  // namespace koru
