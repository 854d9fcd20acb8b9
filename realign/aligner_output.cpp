#include "realign/aligner_output.h"

#include "alignment/alignment.h"
#include "common/ascii.h"
#include "common/grouped_number.h"
#include "platform/regular_file.h"
#include "realign/realigned_part.h"

namespace koru {

namespace {

// A FASTA file of these rows is at most this large: names, line ends, and the rows broken into
// lines, with room to spare.
std::size_t largestFile(std::size_t rows, std::size_t width) {
  return rows * (2 * width + 1024);
}

constexpr const char* TooLong = "wrote rows too long for the length limit";

}  // namespace

bool sameResidues(const std::string& row, const std::string& residues) {
  std::size_t next = 0;
  for (char c : row) {
    if (c == alignment::Gap) continue;
    if (next == residues.size() || upperCase(c) != upperCase(residues[next])) return false;
    ++next;
  }
  return next == residues.size();
}

AlignerOutput readAlignerOutput(const std::string& path, const std::vector<std::string>& residues,
                                const std::vector<int>& slots, std::size_t maxWidth) {
  AlignerOutput output;
  std::string bytes;
  const RegularFileStatus status =
      readRegularFile(path, largestFile(residues.size(), maxWidth), bytes);
  if (status == RegularFileStatus::TooLarge) {
    output.problem = TooLong;
    return output;
  }
  if (status != RegularFileStatus::Opened || bytes.empty()) {
    output.problem = "wrote nothing";
    return output;
  }
  alignment::Limits limits;
  limits.records = residues.size() + 1;
  limits.residues = maxWidth;
  const alignment::ReadResult read =
      alignment::readAlignment(bytes, alignment::Format::Fasta, limits);
  if (!read.ok) {
    output.problem = "wrote no FASTA alignment";
    return output;
  }
  if (read.recordsInFile != residues.size()) {
    output.problem = "gave back " + groupedNumber(static_cast<int>(read.recordsInFile)) +
                     " of the " + groupedNumber(static_cast<int>(residues.size())) + " sequences";
    return output;
  }
  output.rows.resize(residues.size());
  std::vector<bool> seen(residues.size(), false);
  for (const alignment::Record& record : read.records) {
    std::size_t index = 0;
    while (index < residues.size() && nameInFiles(index) != record.name) ++index;
    if (index == residues.size() || seen[index]) {
      output.problem = "gave back a sequence under another name";
      output.rows.clear();
      return output;
    }
    seen[index] = true;
    if (record.fullLength > maxWidth) {
      output.problem = TooLong;
      output.rows.clear();
      return output;
    }
    if (!sameResidues(record.residues, residues[index])) {
      output.problem = "changed the residues of sequence " + std::to_string(slots[index]);
      output.rows.clear();
      return output;
    }
    if (record.residues.size() != read.records.front().residues.size()) {
      output.problem = "wrote rows of different lengths";
      output.rows.clear();
      return output;
    }
    output.rows[index] = record.residues;
  }
  return output;
}

}  // namespace koru
