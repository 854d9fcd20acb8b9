#pragma once
// The records a reader finds, kept up to the limits and counted beyond them. Every record keeps
// its whole name (later blocks of an interleaved file name it again) and its full length; only
// the first Limits::records keep residues, and only the first Limits::residues of them. A kept
// name is cut to Limits::nameLength characters; names the cut makes equal are made distinct.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "alignment/alignment.h"

namespace koru::alignment {

class RecordCollector {
 public:
  // `alsoGap` is a gap of the format besides '.' and '-' (MSF's '~').
  explicit RecordCollector(const Limits& limits, char alsoGap = '.')
      : limits_(limits), alsoGap_(alsoGap) {}

  // A new record; its index.
  std::size_t add(std::string_view name);
  // Makes room for `residues` more residues of a kept record, so that it does not grow by steps.
  void reserve(std::size_t index, std::size_t residues);
  // Adds each byte of `residues` but blanks; '.', '-' and `alsoGap` become the gap.
  void append(std::size_t index, std::string_view residues);
  void appendOne(std::size_t index, char residue);

  std::size_t count() const { return entries_.size(); }
  const std::string& name(std::size_t index) const { return entries_[index].name; }
  std::size_t length(std::size_t index) const { return entries_[index].length; }
  // Its residues but the gaps.
  std::size_t residueCount(std::size_t index) const { return entries_[index].residueCount; }
  // The residue at `position` (from 0) of a kept record, for readers that refer back to one.
  char residueAt(std::size_t index, std::size_t position) const;

  // A successful result of the records in `format`.
  ReadResult finish(Format format);
  // For the formats whose sequences are of one length: a failure when there are none or when
  // their lengths differ, else finish().
  ReadResult finishAligned(Format format);

 private:
  // Why the records are not of one length, as a message; empty when they are.
  std::string unequalLengths() const;
  // Adds residues without blanks.
  void appendRun(std::size_t index, std::string_view run);
  // Renames each cut name that an uncut or earlier kept record has, where the names in the file
  // differ.
  void distinguishCutNames();

  struct Entry {
    std::string name;
    std::size_t length = 0;
    std::size_t residueCount = 0;
  };
  Limits limits_;
  char alsoGap_;
  std::vector<Entry> entries_;
  std::vector<Record> kept_;
  std::vector<std::size_t> cutNames_;  // the kept records whose names were cut
};

// A failed result.
ReadResult failure(Format format, std::string error);

// "sequence 3 (name)" for messages.
std::string sequenceLabel(std::size_t index, std::string_view name);

}  // namespace koru::alignment
