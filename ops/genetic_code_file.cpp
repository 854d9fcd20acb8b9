#include <cstdio>
#include <memory>

#include "ops/genetic_code.h"

namespace koru {

namespace {

constexpr std::size_t CodeLineLength = 9;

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
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                             &std::fclose);
  if (!file) return false;
  std::string contents;
  char buffer[4096];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) contents.append(buffer, got);
  if (std::ferror(file.get())) return false;
  applyCodeFile(code, contents);
  return true;
}

}  // namespace koru
