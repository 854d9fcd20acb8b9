#pragma once
// What a test leaves running outside its own process tree (a tmux server, which detaches itself)
// must end with the test even when the test cannot end it: ctest kills a test that runs past its
// timeout, and a killed process runs no destructor. A reaper is a detached shell that waits on a
// pipe whose other end only this process holds; when the pipe closes without a word (this process
// died), it runs its clean-up command.
//
//   LeftoverReaper reaper("tmux -L " + socket + " kill-server");
//   ...                 // the test goes on; dismissed by the destructor when it ends normally

#include <string>

namespace koru::e2e {

class LeftoverReaper {
 public:
  LeftoverReaper() = default;
  // Starts the reaper; `cleanUp` is a /bin/sh command.
  explicit LeftoverReaper(const std::string& cleanUp);
  ~LeftoverReaper();  // dismisses the reaper: its command does not run
  LeftoverReaper(LeftoverReaper&& other) noexcept;
  LeftoverReaper& operator=(LeftoverReaper&& other) noexcept;
  LeftoverReaper(const LeftoverReaper&) = delete;
  LeftoverReaper& operator=(const LeftoverReaper&) = delete;

 private:
  int pipe_ = -1;  // the write end; closed without "done" when this process dies
};

}  // namespace koru::e2e
