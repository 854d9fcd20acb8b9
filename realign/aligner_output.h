#pragma once
// The aligner's result read back with KORU's FASTA reader and checked against what it was given:
// every sequence back once, under its name, with its residues (case aside), in rows of one
// length; only the gaps may differ.

#include <cstddef>
#include <string>
#include <vector>

namespace koru {

struct AlignerOutput {
  std::vector<std::string> rows;  // by the order the sequences were sent; '-' is the gap
  // What was wrong, said after the aligner's name ("gave back 20 of the 21 sequences"); empty
  // when nothing was.
  std::string problem;
};

// `residues` are those of each sequence sent, in order, and `slots` where each stands in the
// workspace, for the message; a row longer than `maxWidth` cannot be placed.
AlignerOutput readAlignerOutput(const std::string& path, const std::vector<std::string>& residues,
                                const std::vector<int>& slots, std::size_t maxWidth);

// The same residues, case aside and without the gaps of `row`.
bool sameResidues(const std::string& row, const std::string& residues);

}  // namespace koru
