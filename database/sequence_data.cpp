/*
 * Reads a stretch of a stored sequence: unpacked entries come straight from the data file, packed
 * ones are decoded first and then corrected from the exception lines that follow the entry in the
 * index.
 */
#include "database/sequence_data.h"

#include <sys/stat.h>

#include <vector>

#include "database/residue_packing.h"
#include "platform/unique_fd.h"

namespace koru {

namespace {

// Reads `bytes.size()` bytes at `offset`; an offset or size beyond the end of the file gives
// TooShort.
DataFault readBytes(int data, uint64_t offset, std::span<uint8_t> bytes) {
  struct stat info {};
  if (::fstat(data, &info) != 0) return DataFault::Unreadable;
  const auto end = static_cast<uint64_t>(info.st_size);
  // Comparing with what is left after the offset avoids a sum that could overflow.
  if (offset > end || bytes.size() > end - offset) return DataFault::TooShort;
  return readAll(data, bytes.data(), bytes.size(), static_cast<off_t>(offset))
             ? DataFault::None
             : DataFault::Unreadable;
}

// Also consumes the line that ends the run of exceptions, so the index then stands past it.
DataFault applyExceptions(IndexReader& index, uint64_t first, std::span<uint8_t> out) {
  std::string_view line;
  while (index.next(line) && classifyLine(line) == IndexLineKind::Exception) {
    const auto exception = parseException(line);
    if (!exception || exception->position < first) continue;
    // Cannot wrap below zero, as earlier positions were skipped above.
    const uint64_t loaded = exception->position - first;
    if (loaded < out.size()) out[loaded] = exception->residue;
  }
  return index.failed() ? DataFault::Unreadable : DataFault::None;
}

}  // namespace

DataFault readSequenceData(IndexReader& index, int data, const IndexEntry& entry, uint64_t first,
                           std::span<uint8_t> out) {
  if (first < 1) first = 1;
  if (out.empty()) return DataFault::None;
  if (!isPackedState(entry.state)) return readBytes(data, entry.offset + first - 1, out);

  // For first 6 and 5 residues, skip is 1 and 2 bytes are read, starting one byte into the entry.
  const uint64_t skip = (first - 1) % 4;
  std::vector<uint8_t> bytes((out.size() + skip + 3) / 4);
  if (const DataFault fault = readBytes(data, entry.offset + (first - 1) / 4, bytes);
      fault != DataFault::None)
    return fault;
  unpackResidues(bytes, static_cast<int>(skip), entry.state, out);
  // Must follow the unpacking, which would overwrite the corrected residues.
  return applyExceptions(index, first, out);
}

}  // namespace koru
