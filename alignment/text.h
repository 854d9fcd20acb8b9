#pragma once
// Reading a text file line by line and a line word by word, as every reader here does.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/ascii.h"

namespace koru::alignment {

inline std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

inline std::string_view withoutTrailingBlanks(std::string_view text) {
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

inline bool isBlankLine(std::string_view line) {
  return trimmed(line).empty();
}

inline bool isLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The nucleotide letters and ambiguity codes, U included, in either case; a table, as the
// writers ask it of every residue.
inline constexpr std::array<bool, 256> NucleotideCodes = [] {
  std::array<bool, 256> codes{};
  for (const char c : std::string_view("ACGTURYSWKMBDHVN")) {
    codes[static_cast<unsigned char>(c)] = true;
    codes[static_cast<unsigned char>(c - 'A' + 'a')] = true;
  }
  return codes;
}();

inline bool isNucleotideCode(char c) {
  return NucleotideCodes[static_cast<unsigned char>(c)];
}

// The first `characters` characters of UTF-8 text; a byte that starts none counts as one, and a
// character that is cut off counts as its bytes.
std::string_view firstCharacters(std::string_view text, std::size_t characters);
// Its characters, counted as firstCharacters counts them.
std::size_t characterCount(std::string_view text);
// Whether every letter of `residues` is a nucleotide letter or ambiguity code.
bool onlyNucleotideLetters(std::string_view residues);

// The lines of a file, without their line ends ("\n", "\r\n", and a lone "\r" as old Mac files
// end them); counts them for messages.
class LineCursor {
 public:
  explicit LineCursor(std::string_view bytes) : rest_(bytes) {}
  bool next(std::string_view& line);
  // The next line that is not blank; false when none is left, `line` then the last line read.
  bool nextContent(std::string_view& line);
  // Steps back over the line `next` gave last, so the next call gives it again.
  void putBack();
  bool atEnd() const { return rest_.empty(); }
  std::size_t lineNumber() const { return number_; }

 private:
  std::string_view rest_;
  // Where the next "\n" stands, or the end: found once, not again for each line a lone "\r" ends.
  const char* lineFeed_ = nullptr;
  std::string_view last_;
  std::size_t lastTaken_ = 0;
  std::size_t number_ = 0;
};

// The words of a line, split at blanks.
std::vector<std::string_view> words(std::string_view line);

// A whole decimal number of at most nine digits and nothing else; -1 otherwise.
long wholeNumber(std::string_view text);

// "line 12: " for a message about the line the cursor gave last.
std::string atLine(const LineCursor& lines);

}  // namespace koru::alignment
