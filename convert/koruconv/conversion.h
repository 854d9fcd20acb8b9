#pragma once
// A whole conversion: reads IN (a save file or an alignment, told by its content), turns it into
// workspace sequences, and writes them as the target.

#include <string>
#include <vector>

#include "convert/koruconv/arguments.h"

namespace koru::conv {

struct ConversionResult {
  std::string error;                 // the one line that names the file and the fault
  std::vector<std::string> changes;  // what is amiss in IN and what reading it changed, naming
                                     // IN, and what the target's format forced, naming OUT
};

// The largest input read: far more than 21 sequences of 18,000 residues take in any format.
constexpr std::size_t MaxInputBytes = 64u << 20;

ConversionResult convert(const std::string& input, const std::string& output, Target target);

}  // namespace koru::conv
