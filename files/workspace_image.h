#pragma once
// The workspace as the bytes of its save file, and whether it has changed since it was last saved,
// restored or started: the image taken then is compared with the workspace now. Exact, and cheap
// at 21 records of at most 18,083 bytes.

#include <cstdint>
#include <string>
#include <vector>

#include "editor/editor.h"

namespace koru {

std::vector<uint8_t> workspaceImage(const Editor& editor);
// The workspace is what a file holds (or what KORU started with) from now on.
void markWorkspaceKept(Editor& editor);
// False before the first markWorkspaceKept: there is nothing to lose yet.
bool workspaceChanged(const Editor& editor);

// The workspace is the file's from now on (the start file, a save file written): a rescue of it
// gets no more of the permission bits than the file has.
void takeFileMode(Editor& editor, const std::string& path);
// Some of the workspace came from the file (RESTORE): the same, as well as for the others.
void addFileMode(Editor& editor, const std::string& path);

}  // namespace koru
