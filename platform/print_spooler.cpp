/*
 * Finds a print command on a search path, gathers the print-out in an unlinked temporary file and
 * runs the command on it. A job goes through open, the writes and then submit; they share the
 * descriptor scratch_, and while it is -1 write and submit return false. Once submit has tried to
 * start the command the descriptor is closed, so another print-out needs open again.
 */
#include "platform/print_spooler.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

extern char** environ;

namespace koru {

namespace {

bool isExecutableFile(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
         access(path.c_str(), X_OK) == 0;
}

std::optional<std::string> findOnPath(std::string_view searchPath, std::string_view name) {
  std::size_t start = 0;
  // The last element sets start to size() + 1, which ends the loop: for "/bin:/usr/bin" (13
  // characters) start goes 0, 5, 14.
  while (start <= searchPath.size()) {
    std::size_t end = searchPath.find(':', start);
    if (end == std::string_view::npos) end = searchPath.size();
    const std::string_view directory = searchPath.substr(start, end - start);
    // An empty element names the current directory; a printer command is never taken from there.
    if (!directory.empty()) {
      std::string candidate(directory);
      candidate += '/';
      candidate += name;
      if (isExecutableFile(candidate)) return candidate;
    }
    start = end + 1;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> findSpoolerCommand(std::string_view searchPath) {
  // The whole path is searched for lpr first, so an lpr in its last directory wins over an lp in
  // its first.
  if (auto lpr = findOnPath(searchPath, "lpr")) return lpr;
  return findOnPath(searchPath, "lp");
}

std::string defaultSearchPath() {
  const char* path = std::getenv("PATH");
  return path ? path : "/usr/local/bin:/usr/bin:/bin";
}

SpoolJob::~SpoolJob() {
  if (scratch_ >= 0) ::close(scratch_);
}

bool SpoolJob::open(std::string_view searchPath) {
  const std::optional<std::string> command = findSpoolerCommand(searchPath);
  if (!command) return false;
  command_ = *command;
  std::error_code error;
  std::string pattern =
      (std::filesystem::temp_directory_path(error) / "koru-print-XXXXXX").string();
  if (error) pattern = "/tmp/koru-print-XXXXXX";
  // mkostemp replaces the X's in place, so pattern must be writable and afterwards holds the real
  // name for the unlink.
  scratch_ = mkostemp(pattern.data(), O_CLOEXEC);
  if (scratch_ < 0) return false;
  ::unlink(pattern.c_str());  // gone from the directory; lives while it is open
  return true;
}

bool SpoolJob::write(std::string_view bytes) {
  if (scratch_ < 0) return false;
  while (!bytes.empty()) {
    const ssize_t written = ::write(scratch_, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A write may take only part of the bytes; the loop goes on with the rest.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool SpoolJob::submit() {
  // The writes left the file offset at the end, and the child shares that offset: without the
  // rewind it would read nothing.
  if (scratch_ < 0 || lseek(scratch_, 0, SEEK_SET) != 0) return false;
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return false;
  // The actions run in this order in the child: standard error copies standard output only after
  // that has become /dev/null.
  bool prepared =
      posix_spawn_file_actions_adddup2(&actions, scratch_, STDIN_FILENO) == 0 &&
      posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0) == 0 &&
      posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO) == 0;
  pid_t child = -1;
  char* arguments[] = {command_.data(), nullptr};
  if (prepared)
    prepared = posix_spawn(&child, command_.c_str(), &actions, nullptr, arguments, environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  ::close(scratch_);
  scratch_ = -1;
  if (!prepared) return false;
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  // A spooler ended by a signal counts as failed too.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace koru
