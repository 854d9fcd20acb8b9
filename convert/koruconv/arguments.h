#pragma once
// The command line of koruconv: IN OUT [--to FORMAT]; --help, --version and the other words that
// start with "--" (but --to) are the long options every KORU program answers.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "alignment/alignment.h"

namespace koru::conv {

// What a file is written as: a KORU save file or one of the alignment formats.
struct Target {
  bool saveFile = false;
  alignment::Format format = alignment::Format::Fasta;
};

struct Arguments {
  enum class Action { Convert, LongOption, Usage } action = Action::Usage;
  std::size_t longOption = 0;  // for LongOption: the word that starts with "--"
  std::string input;
  std::string output;
  std::optional<Target> target;  // from --to
  std::string problem;           // for Usage: what is wrong, when something is
};

Arguments parseArguments(const std::vector<std::string>& words);

// "koru" or a format's word.
std::optional<Target> targetForWord(const std::string& word);
// The target a file name's extension names: ".sav" or a format's.
std::optional<Target> targetForFileName(const std::string& fileName);

// What --help prints, the written formats' words and extensions named.
const std::string& usageText();

}  // namespace koru::conv
