#pragma once
// Makes a directory the current one while the guard lives, and goes back to the one before when
// it ends: also when the test fails half-way (an ASSERT returns, an exception unwinds), so that
// the next test starts where the others do.
//
//   const WorkingDirectory inside(dir.directory());

#include <filesystem>

namespace koru::test {

class WorkingDirectory {
 public:
  explicit WorkingDirectory(const std::filesystem::path& directory)
      : before_(std::filesystem::current_path()) {
    std::filesystem::current_path(directory);
  }
  ~WorkingDirectory() {
    std::error_code ignored;
    std::filesystem::current_path(before_, ignored);
  }
  WorkingDirectory(const WorkingDirectory&) = delete;
  WorkingDirectory& operator=(const WorkingDirectory&) = delete;

 private:
  std::filesystem::path before_;
};

}  // namespace koru::test
