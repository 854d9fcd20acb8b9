#pragma once
// A whole conversion: reads IN (a save file or an alignment, told by its content) and writes its
// sequences as the target. When a save file is on either side they go through the workspace and
// must fit it; from one alignment format to another nothing is cut.

#include <string>
#include <vector>

#include "convert/koruconv/arguments.h"

namespace koru::conv {

struct ConversionResult {
  std::string error;                 // the one line that names the file and the fault
  std::vector<std::string> changes;  // what is amiss in IN and what reading it changed, naming
                                     // IN, and what the target's format forced, naming OUT
};

// The largest input read, so that a file that is not an alignment cannot take all memory: an
// alignment is held about three times over (the file, the records, the written file).
constexpr std::size_t MaxInputBytes = 1u << 30;

ConversionResult convert(const std::string& input, const std::string& output, Target target);

}  // namespace koru::conv
