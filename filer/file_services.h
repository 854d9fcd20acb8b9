#pragma once
// The file system as the FILER uses it: thin, checked calls over POSIX. Every call reports its
// failure to the caller; none of them throws.

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace koru {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using OpenFile = std::unique_ptr<std::FILE, FileCloser>;

// The file opened for reading; nothing unless `path` names an ordinary file (a directory, a
// device or a pipe is not one) that can be read.
OpenFile openOrdinaryFile(const std::string& path);
bool isReadableFile(const std::string& path);

// Renames `from` to `to`; refuses when `to` exists already, so that no file is replaced.
bool renameWithoutReplacing(const std::string& from, const std::string& to);
bool removeFile(const std::string& path);

bool changeCurrentDirectory(const std::string& path);
std::optional<std::string> currentDirectory();

struct DirectoryEntry {
  std::string name;
  bool isDirectory = false;
};
// The ordinary files and subdirectories of `directory` whose names match the DOS pattern
// `namePattern`, in the order the directory gives them. Names beginning with '.' are hidden and
// left out. A directory that cannot be read gives what was read of it, or nothing.
std::vector<DirectoryEntry> findMatchingEntries(const std::string& directory,
                                                const std::string& namePattern);

}  // namespace koru
