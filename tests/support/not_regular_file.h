#pragma once
// What may stand where a reader expects a file: a pipe that nobody writes to, a device that
// never ends (/dev/zero, through a symbolic link) and a directory. No reader may wait for the
// pipe, read the device or take the directory for a file. Should one wait for the pipe, its
// other end is opened after a few seconds, so that the test fails instead of hanging.

#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "tests/support/lonely_pipe.h"

namespace koru::test {

enum class NotRegular { Pipe, Device, Directory };

inline constexpr NotRegular EveryNotRegular[] = {NotRegular::Pipe, NotRegular::Device,
                                                 NotRegular::Directory};

inline const char* describe(NotRegular kind) {
  switch (kind) {
    case NotRegular::Pipe:
      return "a pipe without a writer";
    case NotRegular::Device:
      return "/dev/zero";
    case NotRegular::Directory:
      return "a directory";
  }
  return "";
}

class NotRegularFile {
 public:
  NotRegularFile(NotRegular kind, const std::string& path) : path_(path) {
    if (kind == NotRegular::Pipe)
      pipe_ = std::make_unique<LonelyPipe>(path, LonelyPipe::End::Writer);
    else if (kind == NotRegular::Device ? symlink("/dev/zero", path.c_str()) != 0
                                        : mkdir(path.c_str(), 0700) != 0)
      throw std::runtime_error("cannot make " + path);
  }
  const std::string& path() const { return path_; }
  // True when a reader waited for the pipe's other end.
  bool waited() { return pipe_ && pipe_->waitedForTheOtherEnd(); }

 private:
  std::string path_;
  std::unique_ptr<LonelyPipe> pipe_;
};

}  // namespace koru::test
