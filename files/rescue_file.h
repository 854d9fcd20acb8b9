#pragma once
// When KORU is ended from outside (its terminal closed, a hang-up, SIGTERM), a workspace that has
// changed since it was last saved, restored or started is written as a save file, under a name
// that no file has yet: koru-rescue-20261224-153012.sav (then -2, -3, ... in the same second).
// RESTORE and the converters read it like any other save file. A block that a MOVE has cut and
// that waits for its destination is rescued where it was cut from.

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "editor/editor.h"

namespace koru {

struct Rescue {
  bool needed = false;  // the workspace had changed
  std::string path;     // where it went; empty when it could not be written anywhere
};

// Writes a changed workspace into the start directory, or the home directory when that fails.
Rescue rescueWorkspace(const Editor& editor);

// Writes `image` into a new rescue file in `directory`, with the permission bits `mode` allows of
// those of a new file; its path, or nothing when that fails (then no file is left).
std::optional<std::string> writeRescueFile(const std::vector<uint8_t>& image,
                                           const std::string& directory, std::time_t when,
                                           unsigned mode = 0666);
// The names of the rescue files in `directory`, the newest first.
std::vector<std::string> rescueFilesIn(const std::string& directory);
// The rescue files to tell of at the start: those of the start directory by name, those of the
// home directories by full path, the newest first in each.
std::vector<std::string> rescueFilesToName(const std::string& startDirectory,
                                           const std::vector<std::string>& homes);

// HOME, then the account's home when it is another (HOME may name a directory that is gone).
std::vector<std::string> homeDirectories();

// Remembers `path` when it is a rescue file: RESTORE or the start file has read it.
void rememberRestoredRescue(Editor& editor, const std::string& path);
// The workspace was saved in `saved`: the rescue files read in this run that are still as they
// were read are removed. Their names.
std::vector<std::string> removeSavedRescues(Editor& editor, const std::string& saved);

}  // namespace koru
