#pragma once
// The file named on the command line (`koru [letters] FILE`).

#include <string>

#include "editor/editor.h"

namespace koru {

// Opens the file into a workspace of one empty sequence: a save file is restored as RESTORE does,
// an alignment is imported, and a name that does not exist yet (or an empty file) becomes the
// name WRITE ALIGNMENT offers. A file that cannot be read or recognised leaves the workspace as
// it is. Returns the message to show once the screen is drawn, or nothing.
std::string openStartFile(Editor& editor, const std::string& path);

}  // namespace koru
