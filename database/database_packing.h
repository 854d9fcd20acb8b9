#pragma once
// Packing: removing the data and entries of deleted sequences from a database.
//
// The compacted data file and index are written beside the old ones under fresh names and take
// their places only when both are complete and on the disk (see pack_marker.h): a failure at any
// step leaves the database as it was, and a crash leaves it as it was or packed whole once it is
// next opened. The current directory is never changed.

#include "database/database_files.h"

namespace koru {

enum class PackOutcome {
  Packed,
  NothingDeleted,  // no deleted entry before the last line: nothing changed
  Damaged,      // an entry line without its fields, or data beyond the data file: nothing changed
  Unreadable,   // a file could not be read: nothing changed
  CannotWrite,  // the new files could not be written: nothing changed
  Unfinished,   // the new files could not all be moved into place: the next settle finishes it
};

// Settles what a pack that died left (settleDatabase), then packs the database.
PackOutcome packDatabaseFiles(const DatabasePaths& paths);

}  // namespace koru
