#pragma once
// The reading half of RESTORE, shared with opening a save file named on the command line.

#include <memory>
#include <string_view>
#include <vector>

#include "editor/editor.h"
#include "savefile/byte_stream.h"
#include "savefile/save_file.h"

namespace koru {

struct SavedWorkspace {
  std::vector<std::unique_ptr<SequenceRecord>> records;
  SaveFileError error = SaveFileError::None;  // what is wrong with the file, when that ended it
  std::string_view message;  // RESTORE's message for the failure; empty when it shows none
};

// Reads the records of a save file into records of their own, with RESTORE's checks of the file,
// of the room in the workspace and of memory. The workspace is not touched, so a failure part way
// leaves it exactly as it was. False on a failure; `saved` says which.
bool readSavedWorkspace(Editor& editor, ByteSource& file, SavedWorkspace& saved);

// Puts the records behind the existing sequences (a workspace of one empty sequence is replaced)
// and makes the first of them the current sequence. The caller redraws.
void addRestoredSequences(Editor& editor, std::vector<std::unique_ptr<SequenceRecord>> records);

}  // namespace koru
