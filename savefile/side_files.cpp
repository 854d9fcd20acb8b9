#include "savefile/side_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

namespace koru {

namespace {

std::string directoryOf(const std::string& path) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  return parent.empty() ? "." : parent.string();
}

std::string prefixOf(const std::string& target) {
  return "." + std::filesystem::path(target).filename().string() + ".new-";
}

bool sameFile(const struct stat& one, const struct stat& other) {
  return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// Whether `descriptor` is the file `path` names now.
bool stillNamed(int descriptor, const std::string& path) {
  struct stat opened {};
  struct stat named {};
  return ::fstat(descriptor, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 &&
         sameFile(opened, named);
}

// Removes the side file at `path` when it is a regular file no writer holds. Holding its lock
// while removing it keeps a writer that is just taking it from losing it unseen: that writer
// finds its file gone once it holds the lock, and takes another name.
void removeWhenLeft(const std::string& path) {
  constexpr int Flags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  int descriptor = ::open(path.c_str(), O_RDONLY | Flags);
  // A side file takes the permissions of the file it replaces, which may forbid reading it.
  if (descriptor < 0 && errno == EACCES) descriptor = ::open(path.c_str(), O_WRONLY | Flags);
  if (descriptor < 0) return;
  struct stat info {};
  if (::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode) &&
      ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 && stillNamed(descriptor, path))
    ::unlink(path.c_str());
  ::close(descriptor);
}

// Locks the side file just created at `path`; false when it is no longer ours to write (a
// removal of leftovers took it first). Where the file system has no locks the file is written
// all the same, and stays should the writer die.
bool holdNewSideFile(int descriptor, const std::string& path) {
  if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) return errno != EWOULDBLOCK && errno != EINTR;
  return stillNamed(descriptor, path);
}

}  // namespace

std::string sideFilePath(const std::string& target, int slot) {
  return directoryOf(target) + "/" + prefixOf(target) + std::to_string(slot);
}

int createSideFile(const std::string& target, int flags, mode_t mode, std::string& path) {
  for (int slot = 0; slot < SideFileSlots; ++slot) {
    std::string candidate = sideFilePath(target, slot);
    for (int attempt = 0; attempt < 2; ++attempt) {
      const int descriptor = ::open(candidate.c_str(), flags | O_CREAT | O_EXCL | O_CLOEXEC, mode);
      if (descriptor >= 0) {
        if (holdNewSideFile(descriptor, candidate)) {
          path = std::move(candidate);
          return descriptor;
        }
        ::close(descriptor);
        break;
      }
      if (errno != EEXIST) {
        path.clear();
        return -1;
      }
      removeWhenLeft(candidate);  // what a dead writer left, the name is free again
    }
  }
  path.clear();
  errno = EEXIST;
  return -1;
}

bool isSideFileName(const std::string& name, const std::string& target) {
  const std::string prefix = prefixOf(target);
  for (int slot = 0; slot < SideFileSlots; ++slot)
    if (name == prefix + std::to_string(slot)) return true;
  return false;
}

void removeLeftoverSideFiles(const std::string& target) {
  for (int slot = 0; slot < SideFileSlots; ++slot) removeWhenLeft(sideFilePath(target, slot));
}

bool syncDirectoryOf(const std::string& path) {
  const int handle = ::open(directoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (handle < 0) return false;
  const bool synced = ::fsync(handle) == 0;
  // The close comes first in the expression so that it happens even when the sync failed.
  return (::close(handle) == 0) && synced;
}

}  // namespace koru
