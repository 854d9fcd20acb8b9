/*
 * Resolves a key to the two database files, runs the pack on them and turns its outcome into true,
 * or into a message and false.
 */
#include "database/pack_command.h"

#include "database/database_dialogue.h"
#include "database/database_packing.h"
#include "editor/dialogue.h"

namespace koru {

bool packDatabase(Editor& editor, std::string_view key) {
  // The suffixes stand in the order putOne uses, so path1 is the .sqn file and path2 the .sin
  // file.
  const auto resolved = resolveDatabase(editor, key, "sqn", "sin");
  if (!resolved) return false;
  switch (packDatabaseFiles({resolved->path1, resolved->path2})) {
    case PackOutcome::Packed:
    case PackOutcome::NothingDeleted:
      return true;
    case PackOutcome::Damaged:
      showMessage(editor, "Packing stopped, the database is unchanged: its index is damaged.");
      return false;
    case PackOutcome::Unreadable:
      showMessage(editor, "Packing stopped, the database is unchanged: it could not be read.");
      return false;
    case PackOutcome::CannotWrite:
      showMessage(
          editor,
          "Packing stopped, the database is unchanged: the new files could not be written.");
      return false;
    // Unlike the cases above, this message must not call the database unchanged.
    case PackOutcome::Unfinished:
      showMessage(editor,
                  "Packing stopped part way: the next GET or PUT of this database finishes it.");
      return false;
  }
  return false;
}

}  // namespace koru
