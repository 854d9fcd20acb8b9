#include "database/database_files.h"

#include <fcntl.h>
#include <unistd.h>

#include "database/index_line.h"
#include "database/index_reader.h"
#include "database/residue_packing.h"
#include "platform/unique_fd.h"

namespace koru {

bool fileExists(const std::string& path) {
  return openRegularForReading(path).valid();
}

WriteFault createDatabaseFiles(const DatabasePaths& paths) {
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

// True when the file is empty or its last byte ends a line.
bool endsWithLineEnd(int fd, off_t size) {
  if (size == 0) return true;
  char last = 0;
  return ::pread(fd, &last, 1, size - 1) == 1 && last == '\n';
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

  std::vector<uint8_t> bytes;
  std::string lines = indexLinesFor(name, result.before.data, residues, state, bytes);
  if (!endsWithLineEnd(index.get(), indexSize)) lines.insert(0, "\r\n");

  const bool written = writeAll(data.get(), bytes.data(), bytes.size(), dataSize) &&
                       writeAll(index.get(), lines.data(), lines.size(), indexSize);
  const bool dataClosed = data.close();
  if (!index.close() || !dataClosed || !written) {
    cutBack(paths, result.before);
    result.fault = WriteFault::CannotWrite;
  }
  return result;
}

bool cutBack(const DatabasePaths& paths, const DatabaseSizes& sizes) {
  const bool indexCut = ::truncate(paths.index.c_str(), static_cast<off_t>(sizes.index)) == 0;
  const bool dataCut = ::truncate(paths.data.c_str(), static_cast<off_t>(sizes.data)) == 0;
  return indexCut && dataCut;
}

MarkOutcome markEntryDeleted(const std::string& indexPath, std::string_view name) {
  uint64_t lineStart = 0;
  {
    IndexReader reader(indexPath);
    if (!reader.isOpen()) return MarkOutcome::Failed;
    std::string_view line;
    const bool found = findEntry(reader, name, line);
    if (reader.failed()) return MarkOutcome::Failed;
    if (!found) return MarkOutcome::NotFound;
    lineStart = reader.lineStart();
  }
  UniqueFd index(::open(indexPath.c_str(), O_WRONLY));
  const char deleted = '0';
  if (!index.valid() || !writeAll(index.get(), &deleted, 1, static_cast<off_t>(lineStart)) ||
      !index.close())
    return MarkOutcome::Failed;
  return MarkOutcome::Marked;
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
  return totals.deletedResidues > 0 &&
         totals.deletedResidues * 10 > (totals.deletedResidues + totals.activeResidues) * 3;
}

}  // namespace koru
