#pragma once
// The two files of a database and the changes PUT makes to them. Every change either completes
// or leaves both files as they were.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/regular_file.h"

namespace koru {

struct DatabasePaths {
  std::string data;
  std::string index;
};

// True when `path` names a regular file that can be opened for reading (a directory, FIFO or
// device is not one).
bool fileExists(const std::string& path);
// What opening `path` for reading finds: Opened (it is closed again at once), NotFound,
// NotRegular, or Failed, with errno telling why.
RegularFileStatus lookUpFile(const std::string& path);

enum class WriteFault {
  None,
  CannotOpen,      // a file could not be opened, created or read: nothing was written
  CannotWrite,     // a write failed part way; what was written has been taken back
  CannotTakeBack,  // a write failed part way, and what was written could not be taken back
  Full,  // the entry's offset or residue count would be beyond what an index line holds: nothing
         // was written
};

// Creates both files empty; fails when either exists already.
WriteFault createDatabaseFiles(const DatabasePaths& paths);

struct DatabaseSizes {
  uint64_t data = 0;
  uint64_t index = 0;
};

struct AppendResult {
  WriteFault fault = WriteFault::None;
  DatabaseSizes before;  // the sizes of the files before the append
};

// Appends the residues at the end of the data file, stored as `state` says, and the entry line
// (with its exception lines when packed) at the end of the index. The data is on the disk before
// the line that names it is written, and the line before this returns.
AppendResult appendSequence(const DatabasePaths& paths, std::string_view name,
                            std::span<const uint8_t> residues, uint8_t state);
// Cuts both files back to `sizes`, taking back an append; false when either could not be cut
// (then nothing more can be done).
bool cutBack(const DatabasePaths& paths, const DatabaseSizes& sizes);

enum class MarkOutcome {
  Marked,
  NotFound,
  Failed,       // the index is as it was
  MaybeMarked,  // the mark could not be written nor taken back: the entry may read as deleted
};

// Overwrites the first character of the first entry line of `name` with '0' and puts it on the
// disk; when that fails, puts the character back.
MarkOutcome markEntryDeleted(const std::string& indexPath, std::string_view name);

struct IndexTotals {
  bool readable = true;
  uint64_t activeResidues = 0;   // of entry lines
  uint64_t deletedResidues = 0;  // of deleted entries
  bool found = false;            // an entry of the name was found
};

// Sums the residue counts of the index. Without `throughMatch` the scan stops at the first entry
// of `name`; with it, that entry counts as deleted (it is about to be replaced) and the scan goes
// on to the end.
IndexTotals scanIndex(const std::string& indexPath, std::string_view name, bool throughMatch);

// Whether deleted residues exceed 30% of all residues.
bool needsPacking(const IndexTotals& totals);

}  // namespace koru
