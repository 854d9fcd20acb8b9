#pragma once
// A pack moves its new index and data file into place only once a marker beside the index names
// them. Before the marker is whole, the old files stand as they were and the new ones are
// leftovers; after it, the next open of the database finishes the pack. So a database is always
// either as it was before a pack or as it is after it, whatever stops the pack.

#include <string>

#include "database/database_files.h"

namespace koru {

// The new files of a pack, beside the files they replace.
struct PackedFiles {
  std::string index;
  std::string data;
};

// The marker of the database's pack: the index's path with ".pack".
std::string packMarkerPath(const DatabasePaths& paths);

// Writes the marker naming `packed` and flushes it to the disk; false, with no marker left, when
// it could not be made whole.
bool writePackMarker(const DatabasePaths& paths, const PackedFiles& packed);

// Renames the new files over the old ones (a file already moved counts as moved), flushes the
// directory and removes the marker. False when a step failed: the marker then stays for the next
// open to finish.
bool movePackedFiles(const DatabasePaths& paths, const PackedFiles& packed);

// Settles the database before it is read or written: finishes a pack that its marker names and
// removes what packs and SAVEs that did not end left beside its files. False when a pack could
// not be finished (the database must not be used then).
bool settleDatabase(const DatabasePaths& paths);

}  // namespace koru
