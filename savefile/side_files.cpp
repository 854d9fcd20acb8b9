/*
 * Names, creates and clears the temporary files that stand beside a target until they are renamed
 * over it. The name alone carries the state: creation puts the process number into it, and the
 * cleanup parses it back to learn whether the writer still runs. The pattern must therefore stay
 * the same on both sides.
 */
#include "savefile/side_files.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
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

// The process number in a side file's name; 0 when it has none.
pid_t writerOf(const std::string& name, const std::string& target) {
  // The name must already start with the prefix, as isSideFileName checks first. ".a.new-123-0"
  // gives 123 for target "a"; without the dash after the number the result is 0.
  const std::string prefix = prefixOf(target);
  const char* const end = name.data() + name.size();
  pid_t pid = 0;
  const auto [next, error] = std::from_chars(name.data() + prefix.size(), end, pid);
  if (error != std::errc() || next == end || *next != '-') return 0;
  return pid;
}

bool isRunning(pid_t pid) {
  // Signal 0 delivers nothing and only tests for the process; EPERM means that it exists but
  // belongs to another user.
  return ::kill(pid, 0) == 0 || errno == EPERM;
}

}  // namespace

std::string sideFilePath(const std::string& target, int attempt) {
  return directoryOf(target) + "/" + prefixOf(target) + std::to_string(getpid()) + "-" +
         std::to_string(attempt);
}

int createSideFile(const std::string& target, int flags, mode_t mode, std::string& path) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string candidate = sideFilePath(target, attempt);
    // O_EXCL makes a taken name fail with EEXIST instead of opening another writer's file; only
    // that error is worth another attempt.
    const int descriptor = ::open(candidate.c_str(), flags | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (descriptor >= 0) {
      path = std::move(candidate);
      return descriptor;
    }
    if (errno != EEXIST) break;
  }
  path.clear();
  return -1;
}

bool isSideFileName(const std::string& name, const std::string& target) {
  return name.starts_with(prefixOf(target)) && writerOf(name, target) > 0 &&
         name.find('/') == std::string::npos;
}

void removeLeftoverSideFiles(const std::string& target) {
  const std::string directory = directoryOf(target);
  std::error_code error;
  for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    // This process counts as running, so its own side files stay.
    if (isSideFileName(name, target) && !isRunning(writerOf(name, target)))
      ::unlink((directory + "/" + name).c_str());
  }
}

bool syncDirectoryOf(const std::string& path) {
  const int handle = ::open(directoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (handle < 0) return false;
  const bool synced = ::fsync(handle) == 0;
  // The close comes first in the expression so that it happens even when the sync failed.
  return (::close(handle) == 0) && synced;
}

}  // namespace koru
