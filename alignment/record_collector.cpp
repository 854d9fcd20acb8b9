/*
 * Gathers sequences as a reader meets them. A reader calls add() for an index, then passes
 * residues to append() with that index, in as many portions as it likes and with records
 * interleaved. Two lists share the index: entries_ has a place for each record, kept_ only for the
 * first ones, so an index past kept_ is still counted but stores no residues. finish() or
 * finishAligned() comes last, since it moves the kept records out into the result.
 */
#include "alignment/record_collector.h"

#include <algorithm>
#include <unordered_map>

#include "alignment/byte_scan.h"
#include "alignment/text.h"

namespace koru::alignment {

std::size_t RecordCollector::add(std::string_view name) {
  entries_.push_back({std::string(name), 0, 0});
  if (kept_.size() < limits_.records) {
    const std::string_view cut = firstCharacters(name, limits_.nameLength);
    // Taken before the push below, kept_.size() is the index this record is about to get. The
    // indices therefore go in ascending, which the binary search in distinguishCutNames() relies
    // on.
    if (cut.size() < name.size()) cutNames_.push_back(kept_.size());
    Record record;
    // A name cut in the middle may end in a blank, which no format writes back.
    record.name = std::string(withoutTrailingBlanks(cut));
    kept_.push_back(std::move(record));
  }
  return entries_.size() - 1;
}

void RecordCollector::appendOne(std::size_t index, char residue) {
  appendRun(index, std::string_view(&residue, 1));
}

void RecordCollector::reserve(std::size_t index, std::size_t residues) {
  if (index >= kept_.size()) return;
  std::string& kept = kept_[index].residues;
  kept.reserve(std::min(kept.size() + residues, limits_.residues));
}

void RecordCollector::append(std::size_t index, std::string_view residues) {
  // Most lines of residues hold no blank: they go in as one run.
  if (!anyByte(residues, isBlankByte)) {
    appendRun(index, residues);
    return;
  }
  std::size_t i = 0;
  while (i < residues.size()) {
    while (i < residues.size() && isBlank(residues[i])) ++i;
    const std::size_t start = i;
    while (i < residues.size() && !isBlank(residues[i])) ++i;
    if (i > start) appendRun(index, residues.substr(start, i - start));
  }
}

void RecordCollector::appendRun(std::size_t index, std::string_view run) {
  // The counts grow by the whole run before any limit applies, so lengths compare and report as in
  // the file. With a limit of 10 residues and 8 kept, a run of 5 adds 5 to the length but stores
  // only its first 2.
  Entry& entry = entries_[index];
  entry.length += run.size();
  const auto gap = [this](ByteBlock b) {
    return (b == static_cast<uint8_t>(Gap)) | (b == '.') | (b == static_cast<uint8_t>(alsoGap_));
  };
  const std::size_t gaps = countBytes(run, gap);
  entry.residueCount += run.size() - gaps;
  if (index >= kept_.size()) return;
  std::string& residues = kept_[index].residues;
  const std::size_t from = residues.size();
  if (from >= limits_.residues) return;
  residues.append(run.substr(0, limits_.residues - from));
  // Only the bytes just added are rewritten, as those before `from` went through this already.
  if (gaps > 0)
    replaceBytes(reinterpret_cast<uint8_t*>(residues.data()) + from, residues.size() - from, gap,
                 static_cast<uint8_t>(Gap));
}

char RecordCollector::residueAt(std::size_t index, std::size_t position) const {
  if (index >= kept_.size() || position >= kept_[index].residues.size()) return 0;
  return kept_[index].residues[position];
}

std::string RecordCollector::unequalLengths() const {
  // Compares the lengths in the file, not the kept ones, so a difference beyond the limits is
  // still found. With no entries the loop does not run and the answer is empty.
  for (std::size_t i = 1; i < entries_.size(); ++i)
    if (entries_[i].length != entries_[0].length)
      return sequenceLabel(i, entries_[i].name) + " holds " + std::to_string(entries_[i].length) +
             " sites, sequence 1 " + std::to_string(entries_[0].length);
  return {};
}

void RecordCollector::distinguishCutNames() {
  if (cutNames_.empty()) return;
  std::unordered_map<std::string, std::size_t> holders;  // kept records of each name
  for (const Record& record : kept_) ++holders[record.name];
  for (const std::size_t i : cutNames_) {
    std::string& name = kept_[i].name;
    // Counts are kept up to date as names change, so a name whose other holders have been renamed
    // meanwhile is left alone.
    if (holders[name] < 2) continue;
    // The first of the names cut alike keeps its name, and names equal in the file stay equal.
    const bool madeEqual = std::any_of(kept_.begin(), kept_.end(), [&](const Record& other) {
      const auto j = static_cast<std::size_t>(&other - kept_.data());
      const bool cut = std::binary_search(cutNames_.begin(), cutNames_.end(), j);
      return j != i && (j < i || !cut) && other.name == name &&
             entries_[j].name != entries_[i].name;
    });
    if (!madeEqual) continue;
    // The suffix takes the place of the name's end, to stay within the limit. With a limit of 5,
    // "alpha1" and "alpha2" are both cut to "alpha"; the second then becomes "alp_2", or "alp_3"
    // if a kept record already has "alp_2".
    for (std::size_t n = 2;; ++n) {
      const std::string suffix = "_" + std::to_string(n);
      const std::size_t room =
          limits_.nameLength > suffix.size() ? limits_.nameLength - suffix.size() : 0;
      std::string candidate = std::string(firstCharacters(name, room)) + suffix;
      if (holders.contains(candidate)) continue;
      --holders[name];
      ++holders[candidate];
      name = std::move(candidate);
      break;
    }
  }
}

ReadResult RecordCollector::finish(Format format) {
  // Must run while kept_ and cutNames_ are still filled, as both are emptied below.
  distinguishCutNames();
  ReadResult result;
  result.ok = true;
  result.format = format;
  result.recordsInFile = entries_.size();
  result.namesCut = cutNames_.size();
  for (std::size_t i = 0; i < kept_.size(); ++i) kept_[i].fullLength = entries_[i].length;
  result.records = std::move(kept_);
  kept_.clear();
  cutNames_.clear();
  return result;
}

ReadResult RecordCollector::finishAligned(Format format) {
  // Asked first, because unequalLengths() finds nothing wrong with an empty list.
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
    label += firstCharacters(name, 30);
    label += ')';
  }
  return label;
}

}  // namespace koru::alignment
