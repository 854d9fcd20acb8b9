#pragma once
// Reading the residues of one stored sequence, from any starting position.

#include <cstdint>
#include <span>

#include "database/index_line.h"
#include "database/index_reader.h"

namespace koru {

enum class DataFault {
  None,
  Unreadable,  // a read of either file failed
  TooShort,    // the data file ends before the residues the entry claims
};

// Fills `out` with residues `first` .. `first` + out.size() - 1 (from 1) of the stored sequence
// of `entry`. For a packed entry, `index` stands just after the entry line and its exception
// lines are read from there; exception lines that are not numbers or fall outside the residues
// read are passed over.
// `data` is the open data file.
DataFault readSequenceData(IndexReader& index, int data, const IndexEntry& entry, uint64_t first,
                           std::span<uint8_t> out);

}  // namespace koru
