#pragma once
// One run of the aligner on a part of the workspace, in a private folder: its input written, the
// aligner started and waited for, its output read and checked.

#include <optional>
#include <string>
#include <vector>

#include "editor/editor.h"
#include "realign/realigned_part.h"

namespace koru {

struct AlignerRunResult {
  std::string aligner;            // the name of the aligner that ran, once one was found
  std::vector<std::string> rows;  // the aligned rows of part.sent; none when it failed
  std::string message;            // why there are none; empty when it was stopped with Esc
  bool stopped = false;
};

// Aligns the residues of part.sent between part.from and part.to; with `added` (a slot of
// part.sent), adds that sequence to the others as they are aligned there instead.
AlignerRunResult runAligner(Editor& editor, const RealignedPart& part, std::optional<int> added);

}  // namespace koru
