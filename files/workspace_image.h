#pragma once
// The workspace as the bytes of its save file, and whether it has changed since it was last saved,
// restored or started: the image taken then is compared with the workspace now. Exact, and cheap
// at 21 records of at most 18,083 bytes.

#include <cstdint>
#include <vector>

#include "editor/editor.h"

namespace koru {

std::vector<uint8_t> workspaceImage(const Editor& editor);
// The workspace is what a file holds (or what KORU started with) from now on.
void markWorkspaceKept(Editor& editor);
// False before the first markWorkspaceKept: there is nothing to lose yet.
bool workspaceChanged(const Editor& editor);

}  // namespace koru
