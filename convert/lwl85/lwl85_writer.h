#pragma once
// KORU2LWL: nucleic-acid sequences as LWL85 input.

#include <string>

#include "convert/converter.h"

namespace koru {

extern const ConverterProfile Lwl85Profile;

// For each sequence a title line (the number of sites in 20 columns, a blank, the 59-character
// name), then its residues in groups of three, twenty groups to a line, each line starting with a
// blank; '?' completes the last group.
std::string writeLwl85(const ConverterTable& table);

}  // namespace koru
