/*
 * Gathers what a reader finds into two lists that share their indexes: a tally for each record,
 * and the records handed back. A reader calls add() once per sequence, passes the index it returns
 * to append() as residues turn up, in any order of records, and ends with finish() or
 * finishAligned(), which empties the kept list.
 */
#include "alignment/record_collector.h"

#include "alignment/text.h"

namespace koru::alignment {

std::size_t RecordCollector::add(std::string_view name) {
  entries_.push_back({std::string(name), 0, 0});
  // kept_ grows only from its front while there is room, so kept_[i] and entries_[i] are the same
  // record wherever both exist.
  if (kept_.size() < limits_.records) {
    Record record;
    // A name cut in the middle may end in a blank, which no format writes back.
    record.name = std::string(withoutTrailingBlanks(name.substr(0, limits_.nameLength)));
    kept_.push_back(std::move(record));
  }
  return entries_.size() - 1;
}

void RecordCollector::appendOne(std::size_t index, char residue) {
  if (residue == '.') residue = Gap;
  // Counted before the limits apply, so lengths are compared and reported in full: with a limit of
  // 5 residues, a record of 8 keeps 5 and has length 8.
  ++entries_[index].length;
  if (residue != Gap) ++entries_[index].residueCount;
  if (index >= kept_.size()) return;
  std::string& residues = kept_[index].residues;
  if (residues.size() < limits_.residues) residues.push_back(residue);
}

void RecordCollector::append(std::size_t index, std::string_view residues) {
  for (const char c : residues)
    if (!isBlank(c)) appendOne(index, c);
}

char RecordCollector::residueAt(std::size_t index, std::size_t position) const {
  // 0 stands for a record beyond the kept ones as well as for a position past the kept residues.
  if (index >= kept_.size() || position >= kept_[index].residues.size()) return 0;
  return kept_[index].residues[position];
}

std::string RecordCollector::unequalLengths() const {
  // Comparing with the first record is enough; with one record or none the loop does not run and
  // the lengths count as equal.
  for (std::size_t i = 1; i < entries_.size(); ++i)
    if (entries_[i].length != entries_[0].length)
      return sequenceLabel(i, entries_[i].name) + " holds " + std::to_string(entries_[i].length) +
             " sites, sequence 1 " + std::to_string(entries_[0].length);
  return {};
}

ReadResult RecordCollector::finish(Format format) {
  ReadResult result;
  result.ok = true;
  result.format = format;
  result.recordsInFile = entries_.size();
  // Taken from the tally, as the kept residues may be cut short.
  for (std::size_t i = 0; i < kept_.size(); ++i) kept_[i].fullLength = entries_[i].length;
  result.records = std::move(kept_);
  kept_.clear();
  return result;
}

ReadResult RecordCollector::finishAligned(Format format) {
  if (entries_.empty()) return failure(format, "the file holds no sequences");
  if (std::string error = unequalLengths(); !error.empty()) return failure(format, error);
  return finish(format);
}

ReadResult failure(Format format, std::string error) {
  ReadResult result;
  result.format = format;
  result.error = std::move(error);
  return result;
}

std::string sequenceLabel(std::size_t index, std::string_view name) {
  std::string label = "sequence " + std::to_string(index + 1);
  if (!name.empty()) {
    label += " (";
    label += name.substr(0, 30);
    label += ')';
  }
  return label;
}

}  // namespace koru::alignment
