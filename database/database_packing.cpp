#include "database/database_packing.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <memory>
#include <string>
#include <utility>

#include "database/background_close.h"
#include "database/data_ranges.h"
#include "database/index_line.h"
#include "database/index_reader.h"
#include "database/pack_marker.h"
#include "platform/unique_fd.h"
#include "savefile/side_files.h"

namespace koru {

namespace {

constexpr std::size_t IndexBufferSize = 1 << 16;

// A file created under a fresh name beside `target`, removed again unless something else took it
// over (release()).
class SideFile {
 public:
  explicit SideFile(const std::string& target) : fd_(createSideFile(target, O_RDWR, 0600, path_)) {}
  SideFile(const SideFile&) = delete;
  SideFile& operator=(const SideFile&) = delete;
  ~SideFile() {
    fd_.close();
    if (!path_.empty()) ::unlink(path_.c_str());
  }

  bool valid() const { return fd_.valid(); }
  int fd() const { return fd_.get(); }
  const std::string& path() const { return path_; }
  // Gives the file the permissions of `original`, flushes it to the disk and closes it; a copy
  // of the descriptor keeps its lock until the file has its place.
  bool finish(const std::string& original) {
    struct stat info {};
    const bool done = ::stat(original.c_str(), &info) == 0 &&
                      ::fchmod(fd_.get(), info.st_mode & 07777) == 0 && ::fsync(fd_.get()) == 0;
    held_ = UniqueFd(::fcntl(fd_.get(), F_DUPFD_CLOEXEC, 0));
    return fd_.close() && done && held_.valid();
  }
  void release() { path_.clear(); }

 private:
  std::string path_;
  UniqueFd fd_;
  UniqueFd held_;
};

// Writes the new index through a buffer, remembering whether every write landed.
class IndexWriter {
 public:
  explicit IndexWriter(int fd) : fd_(fd), buffer_(new char[IndexBufferSize]) {}
  // Bytes as they are, line ends included.
  void append(std::string_view bytes) {
    if (bytes.size() > IndexBufferSize) {  // more than the buffer goes out by itself
      flush();
      if (ok_) ok_ = writeAll(fd_, bytes.data(), bytes.size(), position_);
      position_ += static_cast<off_t>(bytes.size());
      return;
    }
    std::copy(bytes.begin(), bytes.end(), room(bytes.size()));
    used_ += bytes.size();
  }
  // `line` (stored with its line end) with its offset word replaced by `offset`.
  void appendRenumbered(std::string_view line, uint64_t offset) {
    const auto [first, last] = offsetWordOf(line);
    append(line.substr(0, first));
    char* out = room(20);
    used_ = static_cast<std::size_t>(std::to_chars(out, out + 20, offset).ptr - buffer_.get());
    append(line.substr(last));
  }
  bool flush() {
    if (ok_ && used_ > 0) ok_ = writeAll(fd_, buffer_.get(), used_, position_);
    position_ += static_cast<off_t>(used_);
    used_ = 0;
    return ok_;
  }

 private:
  // Where `size` more bytes go; what is asked for always fits the buffer.
  char* room(std::size_t size) {
    if (used_ + size > IndexBufferSize) flush();
    return buffer_.get() + used_;
  }

  int fd_;
  off_t position_ = 0;
  std::unique_ptr<char[]> buffer_;
  std::size_t used_ = 0;
  bool ok_ = true;
};

struct Compaction {
  PackOutcome outcome = PackOutcome::Packed;
  bool sawDeleted = false;
};

// Writes the compacted index and data. Lines before the first deleted entry stay as they are,
// with their data; from there on the deleted entries and their exception lines are dropped and
// every remaining entry's data moves down to follow the data before it. Every line kept is
// copied byte for byte, but for the offsets that change: nothing else of a line may change, since
// a blank more or less at its start would make another kind of line of it. A first deleted entry
// that is the index's last line does not count: nothing is packed then.
Compaction compact(IndexReader& index, int data, uint64_t dataSize, IndexWriter& newIndex,
                   int newData) {
  Compaction result;
  DataRanges kept;  // the data is copied once the index is through: both go faster apart
  uint64_t writePosition = 0;
  uint64_t keptDataEnd = 0;  // where the data of the entries before the first deleted one ends
  bool skipping = false;
  bool firstDeletedIsLast = false;
  std::string_view line;
  auto finish = [&](PackOutcome outcome) {
    result.outcome = outcome;
    return result;
  };

  while (index.next(line)) {
    firstDeletedIsLast = false;
    const IndexLineKind kind = classifyLine(line);
    if (kind == IndexLineKind::Exception) {
      if (!skipping) newIndex.append(index.lineAsStored());
      continue;
    }
    if (kind == IndexLineKind::Deleted) {
      if (!result.sawDeleted) {
        const auto deleted = parseEntry(line);
        if (!deleted || deleted->offset > dataSize || deleted->offset < keptDataEnd)
          return finish(PackOutcome::Damaged);
        result.sawDeleted = true;
        firstDeletedIsLast = true;
        writePosition = deleted->offset;
        kept.add(0, writePosition);
      }
      skipping = true;
      continue;
    }
    skipping = false;
    const auto entry = parseEntry(line);
    if (!entry && line.find_first_not_of(' ') == std::string::npos) {
      newIndex.append(index.lineAsStored());  // a blank line names nothing but ends exceptions
      continue;
    }
    if (!entry || entry->offset > dataSize || storedBytes(*entry) > dataSize - entry->offset)
      return finish(PackOutcome::Damaged);
    if (!result.sawDeleted) {
      newIndex.append(index.lineAsStored());
      keptDataEnd = std::max(keptDataEnd, entry->offset + storedBytes(*entry));
      continue;
    }
    kept.add(entry->offset, storedBytes(*entry));
    newIndex.appendRenumbered(index.lineAsStored(), writePosition);
    writePosition += storedBytes(*entry);
  }
  if (index.failed()) return finish(PackOutcome::Unreadable);
  if (firstDeletedIsLast) {
    result.sawDeleted = false;
    return result;
  }
  return finish(copyDataRanges(data, newData, kept));
}

}  // namespace

PackOutcome packDatabaseFiles(const DatabasePaths& paths) {
  // What a pack that died left is finished or undone first, as GET and PUT do.
  if (!settleDatabase(paths)) return PackOutcome::Unreadable;
  IndexReader index(paths.index);
  UniqueFd data = openRegularForReading(paths.data);
  struct stat dataInfo {};
  if (!index.isOpen() || !data.valid() || ::fstat(data.get(), &dataInfo) != 0)
    return PackOutcome::Unreadable;

  SideFile newIndexFile(paths.index);
  SideFile newDataFile(paths.data);
  if (!newIndexFile.valid() || !newDataFile.valid()) return PackOutcome::CannotWrite;
  IndexWriter newIndex(newIndexFile.fd());
  const Compaction compaction = compact(index, data.get(), static_cast<uint64_t>(dataInfo.st_size),
                                        newIndex, newDataFile.fd());
  if (compaction.outcome != PackOutcome::Packed) return compaction.outcome;
  if (!compaction.sawDeleted) return PackOutcome::NothingDeleted;

  // Both new files are on the disk before the marker says that they replace the old ones.
  const bool written = newIndex.flush();
  const bool indexFinished = newIndexFile.finish(paths.index);
  const bool dataFinished = newDataFile.finish(paths.data);
  const PackedFiles packed{newIndexFile.path(), newDataFile.path()};
  if (!written || !indexFinished || !dataFinished || !writePackMarker(paths, packed))
    return PackOutcome::CannotWrite;
  // From here the marker holds the new files: what is not done now, the next open finishes.
  newIndexFile.release();
  newDataFile.release();
  if (!movePackedFiles(paths, packed)) return PackOutcome::Unfinished;
  // The old files have no names left: giving their space back is not the user's wait.
  closeInBackground(index.takeFile(), std::move(data));
  return PackOutcome::Packed;
}

}  // namespace koru
