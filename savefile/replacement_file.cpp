#include "savefile/replacement_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <filesystem>

#include "savefile/side_files.h"

namespace koru {

namespace {

// The file a path finally names: a symbolic link is followed, so that replacing it keeps the link.
std::string resolvedTarget(const std::string& target) {
  struct stat info;
  if (lstat(target.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
    char resolved[PATH_MAX];
    if (realpath(target.c_str(), resolved)) return resolved;
  }
  return target;
}

// This process's descriptor that `target` names through /proc/self/fd, following its links one
// by one (/dev/stdout leads to /proc/self/fd/1); -1 when it names none.
int ownDescriptorNamed(const std::string& target) {
  struct stat own;
  if (stat("/proc/self/fd", &own) != 0) return -1;
  std::filesystem::path path = target;
  for (int links = 0; links < 40; ++links) {
    std::filesystem::path directory = path.parent_path();
    if (directory.empty()) directory = ".";
    struct stat info;
    if (stat(directory.c_str(), &info) != 0) return -1;
    if (info.st_dev == own.st_dev && info.st_ino == own.st_ino) {
      const std::string name = path.filename().string();
      int descriptor = -1;
      const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), descriptor);
      return error == std::errc() && end == name.data() + name.size() ? descriptor : -1;
    }
    char link[PATH_MAX];
    const ssize_t size = readlink(path.c_str(), link, sizeof link);
    if (size <= 0) return -1;  // no link: the path names a file of its own
    const std::filesystem::path next(std::string(link, static_cast<std::size_t>(size)));
    path = next.is_absolute() ? next : directory / next;
  }
  return -1;
}

}  // namespace

bool ReplacementFile::open(const std::string& target) {
  discard();
  failed_ = false;
  error_ = 0;
  auto fail = [this](int error) {
    error_ = error;
    return false;
  };
  if (const int own = ownDescriptorNamed(target); own >= 0) {
    descriptor_ = fcntl(own, F_DUPFD_CLOEXEC, 0);
    if (descriptor_ < 0) return fail(errno);
    inPlace_ = true;
    return true;
  }
  target_ = resolvedTarget(target);
  struct stat existing;
  const bool exists = stat(target_.c_str(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode)) return fail(EISDIR);
  if (exists && !S_ISREG(existing.st_mode)) {
    // Without a reader a pipe would keep the open waiting: it fails instead.
    descriptor_ = ::open(target_.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor_ < 0) return fail(errno);
    fcntl(descriptor_, F_SETFL, fcntl(descriptor_, F_GETFL) & ~O_NONBLOCK);
    inPlace_ = true;
    return true;
  }

  // The rename needs only the directory's permission: a file that may not be written is refused
  // here, as truncating it would be.
  if (exists && faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) return fail(errno);

  if (std::filesystem::path(target_).filename().empty()) return fail(EISDIR);
  // What a SAVE that died on the way left beside the target goes now.
  removeLeftoverSideFiles(target_);
  // 0666 as for any new file: the umask applies.
  errno = 0;
  descriptor_ = createSideFile(target_, O_WRONLY, 0666, temporary_);
  if (descriptor_ < 0) return fail(errno);
  if (exists) (void)fchmod(descriptor_, existing.st_mode & 07777);
  return true;
}

bool ReplacementFile::write(std::span<const uint8_t> bytes) {
  if (descriptor_ < 0 || failed_) return false;
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      error_ = written < 0 ? errno : ENOSPC;  // a write that takes nothing finds no room
      failed_ = true;
      return false;
    }
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return true;
}

bool ReplacementFile::commit() {
  if (descriptor_ < 0) return false;
  // The first step that fails tells why.
  auto step = [this](bool done) {
    if (!done && error_ == 0) error_ = errno;
    return done;
  };
  if (inPlace_) {
    inPlace_ = false;
    const bool closed = step(::close(descriptor_) == 0);
    descriptor_ = -1;
    return closed && !failed_;
  }
  bool done = !failed_ && step(fsync(descriptor_) == 0);
  // A copy of the descriptor keeps the new file's lock until it has its place: without it, it
  // would look like what a dead writer left.
  const int held = fcntl(descriptor_, F_DUPFD_CLOEXEC, 0);
  done = step(::close(descriptor_) == 0) && done;
  descriptor_ = -1;
  if (done) done = step(std::rename(temporary_.c_str(), target_.c_str()) == 0);
  if (held >= 0) ::close(held);
  if (done) {
    (void)syncDirectoryOf(target_);  // the rename itself reaches the disk with the directory
  } else {
    ::unlink(temporary_.c_str());
  }
  temporary_.clear();
  return done;
}

void ReplacementFile::discard() {
  inPlace_ = false;
  if (descriptor_ >= 0) {
    ::close(descriptor_);
    descriptor_ = -1;
  }
  if (!temporary_.empty()) {
    ::unlink(temporary_.c_str());
    temporary_.clear();
  }
}

}  // namespace koru
