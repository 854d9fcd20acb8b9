#pragma once
// The workspace as the bytes of its save file, and whether it has changed since it was last saved,
// restored or started: the image taken then is compared with the workspace now. Exact, and cheap
// at 21 records of at most 18,083 bytes. A workspace that no save file holds (a session with
// larger limits) has a 128-bit digest of every field for its image, which no reader takes for a
// save file: it may be far larger than a save file.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "editor/editor.h"

namespace koru {

// The sequences of the workspace, in order.
std::vector<const SequenceRecord*> recordsOf(const SequenceTable& table);
// Whether a save file holds the records: at most 21 sequences of at most 18,000 residues.
bool fitsSaveFile(std::span<const SequenceRecord* const> records);
// Whether the session holds no more than a save file does.
bool limitsOfASaveFile(const WorkspaceLimits& limits);

std::vector<uint8_t> workspaceImage(const Editor& editor);
// The same of these records.
std::vector<uint8_t> workspaceImage(std::span<const SequenceRecord* const> records);
// The workspace is what a file holds (or what KORU started with) from now on.
void markWorkspaceKept(Editor& editor);
// The same for the workspace a start made, taken only before the first key is handled (or by
// takeKeptWorkspace): the first screen of a large one is shown without waiting for its image.
void markWorkspaceKeptBeforeTheFirstKey(Editor& editor);
void takeKeptWorkspace(Editor& editor);  // takes a pending image now
// False before the first markWorkspaceKept: there is nothing to lose yet.
bool workspaceChanged(const Editor& editor);

// The workspace is the file's from now on (the start file, a save file written): a rescue of it
// gets no more of the permission bits than the file has.
void takeFileMode(Editor& editor, const std::string& path);
// Some of the workspace came from the file (RESTORE): the same, as well as for the others.
void addFileMode(Editor& editor, const std::string& path);

}  // namespace koru
