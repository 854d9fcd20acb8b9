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
// The name of the newest rescue file in `directory`, if there is one.
std::optional<std::string> newestRescueFile(const std::string& directory);

}  // namespace koru
