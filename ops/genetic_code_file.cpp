#include <string>

#include "ops/genetic_code.h"
#include "platform/regular_file.h"

namespace koru {

namespace {

constexpr std::size_t CodeLineLength = 9;
// A code file names 64 codons in lines of a few characters; a mebibyte is far more than one holds.
constexpr std::size_t MaxCodeFileSize = std::size_t{1} << 20;

void applyCodeLine(GeneticCode& code, std::string_view line) {
  if (line.size() < CodeLineLength) return;
  const std::string codon = codonOf(line);
  if (!parseCodon(codon).valid()) return;
  setCodonMeaning(code, codon, CodonForm::ThreeLetter, line.substr(4, 3));
  setCodonMeaning(code, codon, CodonForm::OneLetter, std::string{' ', line[8], ' '});
}

}  // namespace

void applyCodeFile(GeneticCode& code, std::string_view contents) {
  // Lines end with CR LF, LF or CR.
  std::size_t start = 0;
  while (start < contents.size()) {
    std::size_t end = contents.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = contents.size();
    applyCodeLine(code, contents.substr(start, end - start));
    start = end + 1;
    if (end < contents.size() && contents[end] == '\r' && start < contents.size() &&
        contents[start] == '\n')
      ++start;
  }
}

bool readCodeFile(GeneticCode& code, const std::string& path) {
  std::string contents;
  if (readRegularFile(path, MaxCodeFileSize, contents) != RegularFileStatus::Opened) return false;
  applyCodeFile(code, contents);
  return true;
}

}  // namespace koru
