#pragma once
// The new files written beside a target before they take its place (SAVE's, a pack's), and what
// a program that died while writing one left behind.
//
// A side file of "dir/name" is "dir/.name.new-N", N one of SideFileSlots numbers. Its writer
// holds a lock on it (flock) as long as a descriptor of it is open: a side file that nobody holds
// is what a writer that died left. As the names are few, finding those needs no listing of the
// directory: a write costs the same beside ten files or a hundred thousand.

#include <sys/types.h>

#include <string>

namespace koru {

// How many side files one target may have at a time.
constexpr int SideFileSlots = 8;

// The path of side file `slot` of `target`.
std::string sideFilePath(const std::string& target, int slot);

// Creates a side file of `target` under the first free name, opened with `flags` (O_CREAT,
// O_EXCL and O_CLOEXEC added) and `mode`, and locked while the descriptor, or a copy of it, stays
// open; its descriptor, and its name in `path`. A name that a dead writer left is taken again.
// -1 and an empty `path` when no name is free or the open fails for another reason.
int createSideFile(const std::string& target, int flags, mode_t mode, std::string& path);

// Whether `name` (without a directory) is a side file of `target`.
bool isSideFileName(const std::string& name, const std::string& target);

// Removes the side files of `target` that no writer holds.
void removeLeftoverSideFiles(const std::string& target);

// Flushes the directory that holds `path` to the disk, so that a rename or removal in it lasts.
bool syncDirectoryOf(const std::string& path);

}  // namespace koru
