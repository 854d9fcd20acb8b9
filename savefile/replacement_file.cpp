#include "savefile/replacement_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

}  // namespace

bool ReplacementFile::open(const std::string& target) {
  discard();
  failed_ = false;
  target_ = resolvedTarget(target);
  struct stat existing;
  const bool exists = stat(target_.c_str(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode)) return false;
  if (exists && !S_ISREG(existing.st_mode)) {
    // Without a reader a pipe would keep the open waiting: it fails instead.
    descriptor_ = ::open(target_.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor_ < 0) return false;
    fcntl(descriptor_, F_SETFL, fcntl(descriptor_, F_GETFL) & ~O_NONBLOCK);
    inPlace_ = true;
    return true;
  }

  // The rename needs only the directory's permission: a file that may not be written is refused
  // here, as truncating it would be.
  if (exists && faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) return false;

  if (std::filesystem::path(target_).filename().empty()) return false;
  // What a SAVE that died on the way left beside the target goes now.
  removeLeftoverSideFiles(target_);
  // 0666 as for any new file: the umask applies.
  descriptor_ = createSideFile(target_, O_WRONLY, 0666, temporary_);
  if (descriptor_ < 0) return false;
  if (exists) (void)fchmod(descriptor_, existing.st_mode & 07777);
  return true;
}

bool ReplacementFile::write(std::span<const uint8_t> bytes) {
  if (descriptor_ < 0 || failed_) return false;
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      failed_ = true;
      return false;
    }
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return true;
}

bool ReplacementFile::commit() {
  if (descriptor_ < 0) return false;
  if (inPlace_) {
    inPlace_ = false;
    const bool closed = ::close(descriptor_) == 0;
    descriptor_ = -1;
    return closed && !failed_;
  }
  bool done = !failed_ && fsync(descriptor_) == 0;
  done = (::close(descriptor_) == 0) && done;
  descriptor_ = -1;
  if (done) done = std::rename(temporary_.c_str(), target_.c_str()) == 0;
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
