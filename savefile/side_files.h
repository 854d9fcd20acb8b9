#pragma once
// The new files written beside a target before they take its place (SAVE's, a pack's), and what
// a program that died while writing one left behind.
//
// A side file of "dir/name" is "dir/.name.new-PID-N": the number of the process that writes it
// tells whether it is still being written.

#include <sys/types.h>

#include <string>

namespace koru {

// The path of side file `attempt` of `target` for this process.
std::string sideFilePath(const std::string& target, int attempt);

// Creates a side file of `target` under the first free name, opened with `flags` (O_CREAT,
// O_EXCL and O_CLOEXEC added) and `mode`; its descriptor, and its name in `path`. -1 and an
// empty `path` when no name is free or the open fails for another reason.
int createSideFile(const std::string& target, int flags, mode_t mode, std::string& path);

// Whether `name` (without a directory) is a side file of `target`.
bool isSideFileName(const std::string& name, const std::string& target);

// Removes the side files of `target` whose process no longer runs.
void removeLeftoverSideFiles(const std::string& target);

// Flushes the directory that holds `path` to the disk, so that a rename or removal in it lasts.
bool syncDirectoryOf(const std::string& path);

}  // namespace koru
