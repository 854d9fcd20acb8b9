#pragma once
// The file named on the command line (`koru [letters] FILE`).

#include <string>

#include "editor/editor.h"

namespace koru {

struct StartFileMessage {
  std::string text;
  bool untilKey = false;  // what was left out of the file, or is amiss in it: shown until a key
};

// Opens the file into a workspace of one empty sequence: a save file is restored as RESTORE does,
// an alignment is imported, and a name that does not exist yet (or an empty file) becomes the
// name WRITE ALIGNMENT offers. A file that cannot be read or recognised leaves the workspace as
// it is. Returns the message to show once the screen is drawn, or nothing.
StartFileMessage openStartFile(Editor& editor, const std::string& path);

}  // namespace koru
