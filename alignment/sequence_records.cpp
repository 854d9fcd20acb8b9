#include "alignment/sequence_records.h"

#include <algorithm>
#include <array>

#include "alignment/text.h"
#include "platform/cp437.h"

namespace koru::alignment {

namespace {

// Each residue of the workspace as a record gives it: every gap (blank, '-', '=', '.', the
// segment marker) as '-'.
constexpr std::array<char, 256> Exported = [] {
  std::array<char, 256> exported{};
  for (std::size_t c = 0; c < exported.size(); ++c) exported[c] = static_cast<char>(c);
  for (const uint8_t gap : {GapChar, DashGap, uint8_t('='), uint8_t('.'), SegmentMarker})
    exported[gap] = Gap;
  return exported;
}();

// "1 name was", "2 names were"
std::string counted(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

SequenceRecord importRecord(const Record& record, ImportNotes& notes, std::size_t lengthLimit) {
  SequenceRecord sequence;
  std::size_t unshown = 0;
  std::string name = codesOfName(record.name, unshown);
  if (unshown > 0) ++notes.namesUnshown;
  if (name.size() > static_cast<std::size_t>(MaxNameLength)) {
    name.resize(MaxNameLength);
    ++notes.namesCut;
  }
  if (!name.empty()) sequence.name = std::move(name);
  const std::size_t length = std::min(record.residues.size(), lengthLimit);
  setLength(sequence, static_cast<int>(length) + 1);
  const auto first = sequence.residues.begin() + 1;
  std::copy_n(record.residues.begin(), length, first);
  std::replace(first, first + static_cast<std::ptrdiff_t>(length), static_cast<uint8_t>(Gap),
               GapChar);
  if (record.residues.find('=') != std::string::npos) ++notes.sequencesWithEquals;
  sequence.type = onlyNucleotideLetters(record.residues) ? 'N' : 'P';
  recomputeNumbering(sequence);
  return sequence;
}

SequenceRecord importRecord(const Record& record) {
  ImportNotes ignored;
  return importRecord(record, ignored);
}

std::string describeNotes(const ImportNotes& notes) {
  std::string line;
  auto add = [&line](const std::string& part) { line += (line.empty() ? "" : "; ") + part; };
  if (notes.namesCut > 0)
    add(counted(notes.namesCut, "name was", "names were") + " cut to " +
        std::to_string(MaxNameLength) + " characters");
  if (notes.namesUnshown > 0)
    add(counted(notes.namesUnshown, "name shows", "names show") +
        " '?' for characters the screen lacks");
  if (notes.sequencesWithEquals > 0)
    add("'=' is a gap here (" + counted(notes.sequencesWithEquals, "sequence", "sequences") + ")");
  return line;
}

Record exportRecord(const SequenceRecord& sequence) {
  Record record;
  record.name = utf8OfCodes(sequence.name);
  record.residues.resize(static_cast<std::size_t>(std::max(sequence.length - 1, 0)));
  for (std::size_t i = 0; i < record.residues.size(); ++i)
    record.residues[i] = Exported[sequence.residues[i + 1]];
  record.fullLength = record.residues.size();
  return record;
}

void gapsAsInTheWorkspace(Record& record) {
  for (char& c : record.residues) c = Exported[static_cast<unsigned char>(c)];
}

}  // namespace koru::alignment
