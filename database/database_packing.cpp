#include "database/database_packing.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>

#include "database/index_line.h"
#include "database/index_reader.h"
#include "database/unique_fd.h"

namespace koru {

namespace {

constexpr std::size_t ChunkSize = 1 << 20;

// A file created under a fresh name beside `target`, removed again unless it was moved into place.
class SideFile {
 public:
  explicit SideFile(const std::string& target)
      : path_(target + ".XXXXXX"), fd_(::mkstemp(path_.data())) {
    if (!fd_.valid()) path_.clear();
  }
  SideFile(const SideFile&) = delete;
  SideFile& operator=(const SideFile&) = delete;
  ~SideFile() {
    fd_.close();
    if (!path_.empty()) ::unlink(path_.c_str());
  }

  bool valid() const { return fd_.valid(); }
  int fd() const { return fd_.get(); }
  const std::string& path() const { return path_; }
  bool close() { return fd_.close(); }
  // The file is now known under another name: nothing to remove.
  void release() { path_.clear(); }

 private:
  std::string path_;
  UniqueFd fd_;
};

// Writes the new index through a buffer, remembering whether every write landed.
class IndexWriter {
 public:
  explicit IndexWriter(int fd) : fd_(fd) {}
  void append(const void* bytes, std::size_t size) {
    const char* data = static_cast<const char*>(bytes);
    buffer_.append(data, size);
    if (buffer_.size() >= ChunkSize) flush();
  }
  void appendLine(std::string_view line) {
    append(line.data(), line.size());
    append("\r\n", 2);
  }
  void appendEntryLine(const IndexEntry& entry, uint64_t offset) {
    koru::appendEntryLine(buffer_, entry.name, offset, entry.length, entry.state);
    append("\r\n", 2);
  }
  bool flush() {
    if (ok_ && !buffer_.empty()) ok_ = writeAll(fd_, buffer_.data(), buffer_.size(), position_);
    position_ += static_cast<off_t>(buffer_.size());
    buffer_.clear();
    return ok_;
  }

 private:
  int fd_;
  off_t position_ = 0;
  std::string buffer_;
  bool ok_ = true;
};

// Copies byte ranges of the old data file to the end of the new one, through one buffer; ranges
// that follow each other in the old file are read as one.
class DataCopier {
 public:
  DataCopier(int source, int target)
      : source_(source), target_(target), buffer_(new char[ChunkSize]) {}

  bool copy(uint64_t offset, uint64_t size) {
    if (pendingSize_ > 0 && offset == pendingStart_ + pendingSize_) {
      pendingSize_ += size;
      return true;
    }
    if (!readPending()) return false;
    pendingStart_ = offset;
    pendingSize_ = size;
    return true;
  }
  bool finish() { return readPending() && writeBuffer(); }
  // Why the last copy failed.
  PackOutcome failure() const { return failure_; }

 private:
  bool readPending() {
    while (pendingSize_ > 0) {
      if (filled_ == ChunkSize && !writeBuffer()) return false;
      const std::size_t room = ChunkSize - filled_;
      const std::size_t want = pendingSize_ < room ? static_cast<std::size_t>(pendingSize_) : room;
      const ssize_t got =
          ::pread(source_, buffer_.get() + filled_, want, static_cast<off_t>(pendingStart_));
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        failure_ = PackOutcome::Unreadable;
        return false;
      }
      filled_ += static_cast<std::size_t>(got);
      pendingStart_ += static_cast<uint64_t>(got);
      pendingSize_ -= static_cast<uint64_t>(got);
    }
    return true;
  }
  bool writeBuffer() {
    if (!writeAll(target_, buffer_.get(), filled_, static_cast<off_t>(written_))) {
      failure_ = PackOutcome::CannotWrite;
      return false;
    }
    written_ += filled_;
    filled_ = 0;
    return true;
  }

  int source_;
  int target_;
  std::unique_ptr<char[]> buffer_;
  std::size_t filled_ = 0;
  uint64_t written_ = 0;
  uint64_t pendingStart_ = 0;
  uint64_t pendingSize_ = 0;
  PackOutcome failure_ = PackOutcome::Unreadable;
};

struct Compaction {
  PackOutcome outcome = PackOutcome::Packed;
  bool sawDeleted = false;
};

// Writes the compacted index and data. Lines before the first deleted entry stay as they are,
// with their data; from there on the deleted entries and their exception lines are dropped and
// every remaining entry's data moves down to follow the data before it. A first deleted entry
// that is the index's last line does not count: nothing is packed then.
Compaction compact(IndexReader& index, int data, uint64_t dataSize, IndexWriter& newIndex,
                   int newData) {
  Compaction result;
  DataCopier copier(data, newData);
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
      if (!skipping) newIndex.appendLine(line);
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
        if (!copier.copy(0, writePosition)) return finish(copier.failure());
      }
      skipping = true;
      continue;
    }
    skipping = false;
    const auto entry = parseEntry(line);
    if (!entry && line.find_first_not_of(' ') == std::string::npos) {
      newIndex.appendLine(line);  // a blank line names nothing but still ends exception lines
      continue;
    }
    if (!entry || entry->offset > dataSize || storedBytes(*entry) > dataSize - entry->offset)
      return finish(PackOutcome::Damaged);
    if (!result.sawDeleted) {
      newIndex.appendLine(line);
      keptDataEnd = std::max(keptDataEnd, entry->offset + storedBytes(*entry));
      continue;
    }
    if (!copier.copy(entry->offset, storedBytes(*entry))) return finish(copier.failure());
    newIndex.appendEntryLine(*entry, writePosition);
    writePosition += storedBytes(*entry);
  }
  if (index.failed()) return finish(PackOutcome::Unreadable);
  if (firstDeletedIsLast) {
    result.sawDeleted = false;
    return result;
  }
  if (!copier.finish()) return finish(copier.failure());
  return result;
}

bool takeModeOf(const std::string& original, int fd) {
  struct stat info {};
  return ::stat(original.c_str(), &info) == 0 && ::fchmod(fd, info.st_mode & 07777) == 0;
}

bool moveFile(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

// Puts the new index and data in place of the old ones. The old index is moved aside first, so
// that until the data file is replaced (the last step) the old database can be put back whole.
bool moveIntoPlace(const DatabasePaths& paths, SideFile& newIndex, SideFile& newData) {
  SideFile oldIndex(paths.index);
  if (!oldIndex.valid() || !oldIndex.close()) return false;
  if (!moveFile(paths.index, oldIndex.path())) return false;
  if (!moveFile(newIndex.path(), paths.index)) {
    if (moveFile(oldIndex.path(), paths.index)) oldIndex.release();
    return false;
  }
  newIndex.release();
  if (!moveFile(newData.path(), paths.data)) {
    if (moveFile(oldIndex.path(), paths.index)) oldIndex.release();
    return false;
  }
  newData.release();
  return true;  // the old index, aside, is removed with oldIndex
}

}  // namespace

PackOutcome packDatabaseFiles(const DatabasePaths& paths) {
  IndexReader index(paths.index);
  UniqueFd data(::open(paths.data.c_str(), O_RDONLY));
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

  const bool written = newIndex.flush() && takeModeOf(paths.index, newIndexFile.fd()) &&
                       takeModeOf(paths.data, newDataFile.fd());
  const bool indexClosed = newIndexFile.close();
  const bool dataClosed = newDataFile.close();
  if (!written || !indexClosed || !dataClosed || !moveIntoPlace(paths, newIndexFile, newDataFile))
    return PackOutcome::CannotWrite;
  return PackOutcome::Packed;
}

}  // namespace koru
