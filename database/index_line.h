#pragma once
// The lines of a database index: exception lines, deleted entries and entry lines, their words,
// and the entry fields.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace koru {

enum class IndexLineKind { Exception, Deleted, Entry };

// By the first character: '1' to '9' an exception line, '0' a deleted entry, anything else
// (an empty line too) an entry line.
IndexLineKind classifyLine(std::string_view line);

// The words of a line, split at runs of blanks; each cut to 64 characters, at most 64 of them.
std::vector<std::string_view> splitWords(std::string_view line);

// Same length and characters, letters a to z compared without regard to case.
bool sameName(std::string_view a, std::string_view b);

// True for an entry line that stores `name`: its first character matches the name's first one
// without regard to case, and its first word is the same name.
bool isEntryOf(std::string_view line, std::string_view name);

struct IndexEntry {
  std::string name;
  uint64_t offset = 0;  // of its data in the data file
  uint64_t length = 0;  // residues
  uint8_t state = 0;    // the first letter of the fourth word; 0 when the line has not four words
};

// The fields of an entry line; nothing when it has fewer than three words or its offset or
// length is not a decimal number.
std::optional<IndexEntry> parseEntry(std::string_view line);

// D and R: four bases to a byte.
bool isPackedState(uint8_t state);
// The sequence type a fetched sequence gets: 'N', 'P' or 'A'.
uint8_t sequenceTypeForState(uint8_t state);
// Bytes the data of an entry takes in the data file.
uint64_t storedBytes(const IndexEntry& entry);

// An entry line as written: name, offset, length and, when `state` is not 0, the state.
std::string formatEntryLine(std::string_view name, uint64_t offset, uint64_t length, uint8_t state);
// The same, appended to `out`.
void appendEntryLine(std::string& out, std::string_view name, uint64_t offset, uint64_t length,
                     uint8_t state);

struct ResidueException {
  uint64_t position = 0;  // in the stored sequence, from 1
  uint8_t residue = 0;
};
// The position (up to the first blank) and the residue right after that blank; nothing when the
// position is not a number or no residue follows.
std::optional<ResidueException> parseException(std::string_view line);
std::string formatExceptionLine(const ResidueException& exception);

// A whole decimal number of digits only; nothing for anything else or a value beyond 2^32 - 1.
std::optional<uint64_t> parseCount(std::string_view word);

}  // namespace koru
