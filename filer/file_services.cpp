/*
 * Wraps POSIX and std::filesystem calls so that a failure comes back as a null handle, false, an
 * empty optional or a shorter list. Files are opened through openRegularFile and then fdopen, and
 * isReadableFile makes a real opening its test, closing the file again at once. Relative paths are
 * taken from the process's current directory, which changeCurrentDirectory moves for the whole
 * program.
 */
#include "filer/file_services.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/dos_pattern.h"
#include "platform/regular_file.h"

namespace koru {

OpenFile openOrdinaryFile(const std::string& path) {
  int fd = -1;
  if (openRegularFile(path, fd) != RegularFileStatus::Opened) return nullptr;
  std::FILE* file = ::fdopen(fd, "rb");
  // fdopen takes over the descriptor only when it succeeds, so after a failure it must be closed
  // here.
  if (file == nullptr) ::close(fd);
  return OpenFile(file);
}

bool isReadableFile(const std::string& path) {
  return openOrdinaryFile(path) != nullptr;
}

bool renameWithoutReplacing(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // Either code can mean that the flag is not supported; any other error, such as EEXIST for a
  // taken name, is final.
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system that cannot refuse in the call itself: look first.
  struct stat status {};
  // lstat does not follow links, so even a dangling link at the new name counts as taken; only
  // ENOENT lets the rename go on.
  if (::lstat(to.c_str(), &status) == 0 || errno != ENOENT) return false;
  return std::rename(from.c_str(), to.c_str()) == 0;
}

bool removeFile(const std::string& path) {
  return ::unlink(path.c_str()) == 0;
}

bool changeCurrentDirectory(const std::string& path) {
  return ::chdir(path.c_str()) == 0;
}

std::optional<std::string> currentDirectory() {
  std::error_code error;
  std::filesystem::path directory = std::filesystem::current_path(error);
  if (error) return std::nullopt;
  return directory.string();
}

std::vector<DirectoryEntry> findMatchingEntries(const std::string& directory,
                                                const std::string& namePattern) {
  namespace fs = std::filesystem;
  std::vector<DirectoryEntry> entries;
  std::error_code error;
  fs::directory_iterator it(directory, error);
  for (; !error && it != fs::directory_iterator(); it.increment(error)) {
    std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.' || !matchesDosPattern(namePattern, name)) continue;
    std::error_code statusError;
    const fs::file_status status = it->status(statusError);  // follows a symbolic link
    // Skips just this entry: the separate error code keeps a failed status from ending the loop.
    if (statusError) continue;
    if (fs::is_directory(status)) {
      entries.push_back({std::move(name), true});
    } else if (fs::is_regular_file(status)) {
      entries.push_back({std::move(name), false});
    }
  }
  return entries;
}

}  // namespace koru
