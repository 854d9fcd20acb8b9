#pragma once
// The byte ranges of an old data file that a pack keeps, and their copy into the new data file.

#include <cstdint>
#include <vector>

#include "database/database_packing.h"

namespace koru {

struct DataRange {
  uint64_t offset = 0;
  uint64_t size = 0;
};

// Ranges in the order they are added; a range that starts where the last one ends extends it.
class DataRanges {
 public:
  void add(uint64_t offset, uint64_t size);
  const std::vector<DataRange>& ranges() const { return ranges_; }
  uint64_t totalSize() const { return totalSize_; }

 private:
  std::vector<DataRange> ranges_;
  uint64_t totalSize_ = 0;
};

// Copies the ranges of `source`, one after the other, to the start of the empty file `target`.
// Packed when every byte landed, otherwise Unreadable or CannotWrite.
PackOutcome copyDataRanges(int source, int target, const DataRanges& kept);

}  // namespace koru
