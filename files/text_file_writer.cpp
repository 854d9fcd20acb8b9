#include "files/text_file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <utility>

namespace koru {

namespace {

namespace fs = std::filesystem;

// A symbolic link is followed, so that the file it names is replaced and the link stays.
std::string resolvedTarget(const std::string& path) {
  std::error_code error;
  if (fs::is_symlink(path, error)) {
    const fs::path resolved = fs::canonical(path, error);
    if (!error) return resolved.string();
  }
  return path;
}

// Creates a new file in the directory of `target`, named after it; -1 when none can be made.
int createBeside(const std::string& target, std::string& created) {
  const fs::path path(target);
  const fs::path directory = path.has_parent_path() ? path.parent_path() : fs::path(".");
  static unsigned serial = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = "." + path.filename().string() + ".koru-" + std::to_string(getpid()) +
                             "-" + std::to_string(++serial);
    created = (directory / name).string();
    const int descriptor = ::open(created.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor >= 0 || errno != EEXIST) return descriptor;
  }
  return -1;
}

}  // namespace

bool TextFileWriter::open(const std::string& path, Mode mode) {
  abandon();
  mode_ = mode;
  failed_ = false;
  target_ = resolvedTarget(path);
  struct stat info {};
  const bool exists = stat(target_.c_str(), &info) == 0;
  regularFile_ = !exists || S_ISREG(info.st_mode);

  if (mode == Mode::Append) {
    descriptor_ = ::open(target_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (descriptor_ < 0) return false;
    struct stat opened {};
    if (fstat(descriptor_, &opened) != 0) {
      abandon();
      return false;
    }
    regularFile_ = S_ISREG(opened.st_mode);
    oldSize_ = static_cast<long long>(opened.st_size);
    return true;
  }
  // A device or a pipe holds nothing to lose and cannot be renamed over: it is written in place.
  if (!regularFile_) {
    descriptor_ = ::open(target_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    return descriptor_ >= 0;
  }
  descriptor_ = createBeside(target_, temporary_);
  if (descriptor_ < 0) {
    temporary_.clear();
    return false;
  }
  if (exists) fchmod(descriptor_, info.st_mode & 07777);
  return true;
}

bool TextFileWriter::write(std::string_view bytes) {
  if (descriptor_ < 0) failed_ = true;
  while (!failed_ && !bytes.empty()) {
    const ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      failed_ = true;
      break;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return !failed_;
}

bool TextFileWriter::commit() {
  if (descriptor_ < 0) failed_ = true;
  if (!failed_ && regularFile_ && fsync(descriptor_) != 0) failed_ = true;
  if (failed_) {
    abandon();
    return false;
  }
  const int descriptor = std::exchange(descriptor_, -1);
  bool done = ::close(descriptor) == 0;
  if (done && !temporary_.empty()) done = std::rename(temporary_.c_str(), target_.c_str()) == 0;
  if (!done) {
    abandon();
    return false;
  }
  temporary_.clear();
  return true;
}

void TextFileWriter::abandon() {
  if (descriptor_ >= 0) {
    if (mode_ == Mode::Append && regularFile_ && ftruncate(descriptor_, oldSize_) == 0)
      fsync(descriptor_);
    ::close(descriptor_);
    descriptor_ = -1;
  }
  if (!temporary_.empty()) {
    ::unlink(temporary_.c_str());
    temporary_.clear();
  }
}

}  // namespace koru
