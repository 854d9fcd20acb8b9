#pragma once
// What every writer does before it lays out its format: names made fit for the format and
// distinct, residues it cannot hold replaced, lengths made equal where the format needs it. Each
// change is worded once, for the caller to show.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "alignment/alignment.h"

namespace koru::alignment {

// An empty name is written as "seq" and its number.
struct NameRule {
  std::string_view formatName;  // "Clustal", for the messages
  bool blanksAllowed = false;   // false: a name is one word, its first
  std::string_view forbidden;   // more characters that become '_'
  bool distinct = true;         // names that read back as one are made distinct
  // Names the format takes for something else; they are written with '_' before them.
  bool (*reserved)(std::string_view name) = nullptr;
};

struct WrittenRecords {
  std::vector<std::string> names;
  std::vector<std::string> residues;
  std::size_t length = 0;       // the longest, or the one length when padded
  std::size_t longestName = 0;  // in characters
  std::vector<std::string> changes;
};

// Control characters, blanks and the characters in `cannotHold` are written as 'X'; '.' as '-'.
// With `equalLengths`, shorter records are padded with '-' at the end (an alignment of empty
// records gets one gap each).
// The records' residues are moved into the result.
WrittenRecords prepareRecords(std::vector<Record> records, const NameRule& rule, bool equalLengths,
                              std::string_view cannotHold = {});

// The text a writer lays out in `text`: handed to a WrittenBytes a piece at a time when there is
// one, else gathered whole.
class WrittenText {
 public:
  explicit WrittenText(WrittenBytes* to) : to_(to) {}
  std::string text;

  // Hands the text over when it has grown to a piece.
  void handOver() {
    if (to_ != nullptr && text.size() >= Piece) {
      to_->take(text);
      text.clear();
    }
  }
  // Room for `whole` bytes, or for a piece and more when it is handed over.
  void reserve(std::size_t whole) {
    text.reserve(to_ != nullptr ? std::min(whole, 2 * Piece) : whole);
  }
  // The whole file, or what is left of it handed over.
  std::string finish() {
    if (to_ == nullptr) return std::move(text);
    if (!text.empty()) to_->take(text);
    return {};
  }

 private:
  static constexpr std::size_t Piece = std::size_t{1} << 16;
  WrittenBytes* to_;
};

// Whether every letter of the residues is a nucleotide letter or ambiguity code.
bool allNucleotides(const std::vector<std::string>& residues);

// Appends `residues` in lines of `width`.
void appendWrapped(std::string& out, std::string_view residues, std::size_t width);

// Appends `residues` in groups of `groupWidth` with a blank between them.
void appendGrouped(std::string& out, std::string_view residues, std::size_t groupWidth);

// Appends `text` padded with blanks to `width` characters.
void appendPadded(std::string& out, std::string_view text, std::size_t width);

}  // namespace koru::alignment
