#include "database/data_ranges.h"

#include <fcntl.h>

#include <memory>

#include "platform/unique_fd.h"

namespace koru {

namespace {

// Small enough to stay in the processor's cache between the read and the write.
constexpr std::size_t BufferSize = 1 << 16;

}  // namespace

void DataRanges::add(uint64_t offset, uint64_t size) {
  if (size == 0) return;
  totalSize_ += size;
  if (!ranges_.empty() && ranges_.back().offset + ranges_.back().size == offset) {
    ranges_.back().size += size;
    return;
  }
  ranges_.push_back({offset, size});
}

PackOutcome copyDataRanges(int source, int target, const DataRanges& kept) {
  // Reserving the new file's blocks at once makes the writes cheaper, and spares the file system
  // from allocating them all when the file replaces the old one. Where that cannot be done, the
  // writes allocate as they go (and report a full disk themselves).
  ::fallocate(target, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(kept.totalSize()));

  const std::unique_ptr<char[]> buffer(new char[BufferSize]);
  std::size_t filled = 0;
  uint64_t written = 0;
  auto writeBuffer = [&] {
    if (!writeAll(target, buffer.get(), filled, static_cast<off_t>(written))) return false;
    written += filled;
    filled = 0;
    return true;
  };
  for (DataRange range : kept.ranges()) {
    while (range.size > 0) {
      if (filled == BufferSize && !writeBuffer()) return PackOutcome::CannotWrite;
      const std::size_t room = BufferSize - filled;
      const std::size_t piece = range.size < room ? static_cast<std::size_t>(range.size) : room;
      if (!readAll(source, buffer.get() + filled, piece, static_cast<off_t>(range.offset)))
        return PackOutcome::Unreadable;
      filled += piece;
      range.offset += piece;
      range.size -= piece;
    }
  }
  return writeBuffer() ? PackOutcome::Packed : PackOutcome::CannotWrite;
}

}  // namespace koru
