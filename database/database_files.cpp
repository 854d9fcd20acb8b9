/*
 * Creates, extends and measures a database made of a data file and a text index, opening the files
 * afresh by path in each call, so no state is kept between calls. An append writes the data first
 * and the index lines that point at it second, and the sizes it returns are what cutBack needs to
 * undo it. Deleting changes a single index byte and leaves the data in place; scanIndex adds up
 * the residues of such entries, and needsPacking judges from those totals.
 */
#include "database/database_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

#include "database/index_line.h"
#include "database/index_reader.h"
#include "database/residue_packing.h"
#include "platform/unique_fd.h"

namespace koru {

bool fileExists(const std::string& path) {
  return lookUpFile(path) == RegularFileStatus::Opened;
}

RegularFileStatus lookUpFile(const std::string& path) {
  int fd = -1;
  const RegularFileStatus status = openRegularFile(path, fd);
  UniqueFd(fd).close();
  return status;
}

WriteFault createDatabaseFiles(const DatabasePaths& paths) {
  // O_EXCL refuses a file that is already there, so the unlinks below take away what this call
  // made, not an older database.
  UniqueFd data(::open(paths.data.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666));
  if (!data.valid()) return WriteFault::CannotOpen;
  UniqueFd index(::open(paths.index.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666));
  if (!index.valid()) {
    data.close();
    ::unlink(paths.data.c_str());
    return WriteFault::CannotOpen;
  }
  const bool dataClosed = data.close();
  if (!index.close() || !dataClosed) {
    ::unlink(paths.data.c_str());
    ::unlink(paths.index.c_str());
    return WriteFault::CannotWrite;
  }
  return WriteFault::None;
}

namespace {

std::string indexLinesFor(std::string_view name, uint64_t offset, std::span<const uint8_t> residues,
                          uint8_t state, std::vector<uint8_t>& data) {
  // The count is of residues, not of stored bytes, whatever packing does to the data: 50 residues
  // at offset 120 with state 'P' give "NAME 120 50 P".
  std::string lines = formatEntryLine(name, offset, residues.size(), state) + "\r\n";
  if (isPackedState(state)) {
    PackedResidues packed = packResidues(residues, state);
    data = std::move(packed.bytes);
    for (const ResidueException& exception : packed.exceptions)
      lines += formatExceptionLine(exception) + "\r\n";
  } else {
    data.assign(residues.begin(), residues.end());
  }
  return lines;
}

// Writes `bytes` at `offset` and puts them on the disk.
bool writeDown(int fd, const void* bytes, std::size_t size, off_t offset) {
  return writeAll(fd, bytes, size, offset) && ::fsync(fd) == 0;
}

// Overwrites the byte at `offset` of the file at `path` and puts it on the disk.
bool overwriteByte(const std::string& path, off_t offset, char byte) {
  UniqueFd file(::open(path.c_str(), O_WRONLY));
  const bool written = file.valid() && writeDown(file.get(), &byte, 1, offset);
  return file.close() && written;
}

// Whether the file is empty or its last byte ends a line; nothing when it cannot be read.
std::optional<bool> endsWithLineEnd(int fd, off_t size) {
  if (size == 0) return true;
  char last = 0;
  if (!readAll(fd, &last, 1, size - 1)) return std::nullopt;
  return last == '\n';
}

}  // namespace

AppendResult appendSequence(const DatabasePaths& paths, std::string_view name,
                            std::span<const uint8_t> residues, uint8_t state) {
  AppendResult result;
  UniqueFd data(::open(paths.data.c_str(), O_RDWR));
  UniqueFd index(::open(paths.index.c_str(), O_RDWR));
  const off_t dataSize = data.valid() ? ::lseek(data.get(), 0, SEEK_END) : -1;
  const off_t indexSize = index.valid() ? ::lseek(index.get(), 0, SEEK_END) : -1;
  if (dataSize < 0 || indexSize < 0) {
    result.fault = WriteFault::CannotOpen;
    return result;
  }
  result.before = {static_cast<uint64_t>(dataSize), static_cast<uint64_t>(indexSize)};
  // Only the offset where the entry starts is checked, not where it ends, so the last entry that
  // fits may carry the data file past the limit.
  if (result.before.data > LargestIndexNumber || residues.size() > LargestIndexNumber) {
    result.fault = WriteFault::Full;
    return result;
  }

  std::vector<uint8_t> bytes;
  std::string lines = indexLinesFor(name, result.before.data, residues, state, bytes);
  const std::optional<bool> lineEnded = endsWithLineEnd(index.get(), indexSize);
  if (!lineEnded) {
    result.fault = WriteFault::CannotOpen;
    return result;
  }
  // Without this the new entry would run on from an unfinished last line. It goes out in the same
  // write as the entry, beyond the old size, so cutBack removes it too.
  if (!*lineEnded) lines.insert(0, "\r\n");

  // A crash may keep data that no line names, never a line that names data not written.
  const bool written = writeDown(data.get(), bytes.data(), bytes.size(), dataSize) &&
                       writeDown(index.get(), lines.data(), lines.size(), indexSize);
  // Both files are closed before the outcome is judged, since an error may show up only at close
  // and must lead to cutBack as well.
  const bool dataClosed = data.close();
  if (!index.close() || !dataClosed || !written)
    result.fault =
        cutBack(paths, result.before) ? WriteFault::CannotWrite : WriteFault::CannotTakeBack;
  return result;
}

namespace {

// Cuts the file back to `size` when it grew beyond it (a device never does).
bool cutTo(const std::string& path, uint64_t size) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0 && static_cast<uint64_t>(info.st_size) <= size) return true;
  return ::truncate(path.c_str(), static_cast<off_t>(size)) == 0;
}

}  // namespace

bool cutBack(const DatabasePaths& paths, const DatabaseSizes& sizes) {
  // Both cuts are tried whatever the first one gives; the index goes first, so that lines go
  // before the data they name.
  const bool indexCut = cutTo(paths.index, sizes.index);
  const bool dataCut = cutTo(paths.data, sizes.data);
  return indexCut && dataCut;
}

MarkOutcome markEntryDeleted(const std::string& indexPath, std::string_view name) {
  uint64_t lineStart = 0;
  char first = 0;
  {
    IndexReader reader(indexPath);
    if (!reader.isOpen()) return MarkOutcome::Failed;
    std::string_view line;
    const bool found = findEntry(reader, name, line);
    // Asked before `found`: a read that broke off does not prove that the name is absent.
    if (reader.failed()) return MarkOutcome::Failed;
    if (!found) return MarkOutcome::NotFound;
    lineStart = reader.lineStart();
    first = line[0];
  }
  const auto offset = static_cast<off_t>(lineStart);
  UniqueFd index(::open(indexPath.c_str(), O_WRONLY));
  if (!index.valid()) return MarkOutcome::Failed;
  const char deleted = '0';
  // One byte replaces another, so no line moves and the offset stays right for the undo below.
  const bool marked = writeDown(index.get(), &deleted, 1, offset);
  if (index.close() && marked) return MarkOutcome::Marked;
  // The mark may stand even though a step failed: the entry gets its first character back.
  return overwriteByte(indexPath, offset, first) ? MarkOutcome::Failed : MarkOutcome::MaybeMarked;
}

IndexTotals scanIndex(const std::string& indexPath, std::string_view name, bool throughMatch) {
  IndexTotals totals;
  IndexReader reader(indexPath);
  if (!reader.isOpen()) {
    totals.readable = false;
    return totals;
  }
  std::string_view line;
  while (reader.next(line)) {
    const IndexLineKind kind = classifyLine(line);
    if (kind == IndexLineKind::Exception) continue;
    const uint64_t residues = residueCountOf(line);
    if (kind == IndexLineKind::Deleted) {
      totals.deletedResidues += residues;
      continue;
    }
    // Only the first entry of the name is treated apart; later ones with the same name count as
    // active, just as markEntryDeleted would leave them.
    if (!totals.found && isEntryOf(line, name)) {
      totals.found = true;
      if (!throughMatch) break;
      totals.deletedResidues += residues;
      continue;
    }
    totals.activeResidues += residues;
  }
  totals.readable = !reader.failed();
  return totals;
}

bool needsPacking(const IndexTotals& totals) {
  // Whole-number form of deleted / total > 0.3, strict at the edge: 30 deleted with 70 active
  // compares 300 > 300, which is false; 31 with 69 compares 310 > 300, which is true.
  return totals.deletedResidues > 0 &&
         totals.deletedResidues * 10 > (totals.deletedResidues + totals.activeResidues) * 3;
}

}  // namespace koru
