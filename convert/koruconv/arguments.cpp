#include "convert/koruconv/arguments.h"

#include <string_view>

#include "platform/file_names.h"

namespace koru::conv {

const char* const UsageText =
    "Usage: koruconv IN OUT [--to FORMAT]\n"
    "Converts between a KORU save file and FASTA, Clustal, PHYLIP, Stockholm, NEXUS and GCG MSF\n"
    "alignment files. IN's format is told by its content. OUT's is FORMAT, one of koru, fasta,\n"
    "clustal, phylip, stockholm, nexus, msf; without --to, OUT's extension tells it: .sav for a\n"
    "save file, .fasta .fa .fas .afa .fna .faa .aln .clustal .phy .phylip .sto .stk .nex .nexus\n"
    ".msf for the formats. More in man koruconv.\n";

std::optional<Target> targetForWord(const std::string& word) {
  if (word == "koru") return Target{true, alignment::Format::Fasta};
  if (const auto format = alignment::formatForWord(word)) return Target{false, *format};
  return std::nullopt;
}

std::optional<Target> targetForFileName(const std::string& fileName) {
  const std::string_view name = fileName;
  const std::size_t slash = name.rfind('/');
  const std::string_view base = slash == std::string_view::npos ? name : name.substr(slash + 1);
  if (base.size() > 4) {
    std::string extension(base.substr(base.size() - 4));
    for (char& c : extension)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (extension == ".sav") return Target{true, alignment::Format::Fasta};
  }
  if (const auto format = alignment::formatForFileName(fileName)) return Target{false, *format};
  return std::nullopt;
}

Arguments parseArguments(const std::vector<std::string>& words) {
  Arguments arguments;
  std::vector<std::string> files;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    std::string formatWord;
    if (word == "--to") {
      if (i + 1 == words.size()) {
        arguments.problem = "--to needs a format";
        return arguments;
      }
      formatWord = words[++i];
    } else if (word.starts_with("--to=")) {
      formatWord = word.substr(5);
    } else if (word.starts_with("--")) {
      // --help, --version and the unknown ones are answered as every KORU program answers them.
      arguments.action = Arguments::Action::LongOption;
      arguments.longOption = i;
      return arguments;
    } else {
      files.push_back(word);
      continue;
    }
    arguments.target = targetForWord(formatWord);
    if (!arguments.target) {
      arguments.problem = "unknown format \"" + terminalFileName(formatWord) + "\"";
      return arguments;
    }
  }
  if (files.size() != 2) {
    arguments.problem = files.size() < 2 ? "IN and OUT are needed" : "more than IN and OUT";
    return arguments;
  }
  arguments.action = Arguments::Action::Convert;
  arguments.input = files[0];
  arguments.output = files[1];
  return arguments;
}

}  // namespace koru::conv
