#pragma once
// Runs a step as a user without special rights, so that a file's permissions bind it: the tests
// may run as root, who may write any file. The step runs in a child process, which drops root's
// rights when it has them.

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace koru::test {

// Broken: the child could not be started or did not end by itself.
enum class StepResult { True, False, NoOtherUser, Broken };

inline StepResult asUserWithoutRights(const std::function<bool()>& step) {
  constexpr uid_t Nobody = 65534;
  const pid_t child = fork();
  if (child < 0) return StepResult::Broken;
  if (child == 0) {
    if (geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(Nobody) != 0 || setuid(Nobody) != 0))
      _exit(2);
    _exit(step() ? 0 : 1);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return StepResult::Broken;
  switch (WEXITSTATUS(status)) {
    case 0:
      return StepResult::True;
    case 1:
      return StepResult::False;
    case 2:
      return StepResult::NoOtherUser;
    default:
      return StepResult::Broken;
  }
}

}  // namespace koru::test
