/*
 * Converts between file records and workspace sequences in both directions. On import the name is
 * turned into screen codes, the residues are copied in behind an unused first byte, and the type
 * is chosen from the letters. importRecords() does this for a whole list in parallel pieces, each
 * with notes of its own that are summed at the end, and describeNotes() words the sums. Export
 * undoes the layout and folds the workspace's several gap characters into one.
 */
#include "alignment/sequence_records.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "alignment/byte_scan.h"
#include "alignment/text.h"
#include "common/in_pieces.h"
#include "platform/cp437.h"

namespace koru::alignment {

namespace {

// The residues the workspace takes for a gap besides '-', which a record gives as '-': the blank,
// '=', '.' and the segment marker.
Mask isWorkspaceGap(ByteBlock b) {
  return (b == GapChar) | (b == '=') | (b == '.') | (b == SegmentMarker);
}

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
  // The name is in one-byte codes by now, so cutting by bytes cannot split a character.
  if (name.size() > static_cast<std::size_t>(MaxNameLength)) {
    name.resize(MaxNameLength);
    ++notes.namesCut;
  }
  if (!name.empty()) sequence.name = std::move(name);
  const std::size_t length = std::min(record.residues.size(), lengthLimit);
  // The length counts the end marker too: 10 residues give 11, and exportRecord() takes the one
  // off again.
  setLength(sequence, static_cast<int>(length) + 1);
  uint8_t* const first = sequence.residues.data() + 1;
  std::memcpy(first, record.residues.data(), length);
  replaceBytes(
      first, length, [](ByteBlock b) { return b == static_cast<uint8_t>(Gap); }, GapChar);
  if (record.residues.find('=') != std::string::npos) ++notes.sequencesWithEquals;
  // Judged on the whole record, not just the part copied. Gaps are no letters, so a record of gaps
  // alone becomes N.
  sequence.type = onlyNucleotideLetters(record.residues) ? 'N' : 'P';
  recomputeNumbering(sequence);
  return sequence;
}

std::vector<std::unique_ptr<SequenceRecord>> importRecords(std::vector<Record>& records,
                                                           ImportNotes& notes,
                                                           std::size_t lengthLimit) {
  std::size_t residues = 0;
  for (const Record& record : records) residues += record.residues.size();
  // No more pieces than records, so that none is without work; the max keeps this bound at 1 for
  // an empty list.
  const std::size_t pieces = std::min(pieceCount(residues, std::size_t{4} << 20),
                                      std::max<std::size_t>(records.size(), 1));
  std::vector<std::unique_ptr<SequenceRecord>> sequences(records.size());
  std::vector<ImportNotes> pieceNotes(pieces);
  runInPieces(pieces, [&](std::size_t k) {
    // The bounds meet without gap or overlap: 10 records in 3 pieces give 0 to 2, 3 to 5 and 6 to
    // 9. Each piece touches only its own records, slots and notes, so no lock is needed.
    for (std::size_t i = k * records.size() / pieces; i < (k + 1) * records.size() / pieces; ++i) {
      sequences[i] =
          std::make_unique<SequenceRecord>(importRecord(records[i], pieceNotes[k], lengthLimit));
      // Held once, not twice, as the rest go in. (Assigning an empty string would keep the buffer.)
      std::string().swap(records[i].residues);
    }
  });
  for (const ImportNotes& piece : pieceNotes) {
    notes.namesCut += piece.namesCut;
    notes.namesUnshown += piece.namesUnshown;
    notes.sequencesWithEquals += piece.sequencesWithEquals;
  }
  return sequences;
}

SequenceRecord importRecord(const Record& record) {
  ImportNotes ignored;
  return importRecord(record, ignored);
}

std::string describeNotes(const ImportNotes& notes) {
  std::string line;
  // Puts "; " between parts only: one unshown name and three sequences with '=' give "1 name shows
  // '?' for characters the screen lacks; '=' is a gap here (3 sequences)".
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
  // Without the end marker; a length of 0 gives an empty record instead of wrapping round to a
  // huge size.
  const std::size_t length = static_cast<std::size_t>(std::max(sequence.length - 1, 0));
  record.residues.assign(reinterpret_cast<const char*>(sequence.residues.data()) + 1, length);
  replaceBytes(record.residues, isWorkspaceGap, Gap);
  record.fullLength = length;
  return record;
}

void gapsAsInTheWorkspace(Record& record) {
  replaceBytes(record.residues, isWorkspaceGap, Gap);
}

}  // namespace koru::alignment
