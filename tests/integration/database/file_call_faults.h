#pragma once
// The file calls of the code under test, counted and broken on purpose. The test program is
// linked with -Wl,--wrap for each call below, so that every call the program's objects make goes
// through here. Only calls of the thread that armed the count are counted: a helper thread's
// close is not the pack's.

#include <string>
#include <vector>

namespace koru::test {

enum class Fault {
  None,
  Fail,             // the call fails with EIO without being made (close is made, then reports EIO)
  FailFromThereOn,  // that call and every one after it fail so
  Kill,             // the process is killed with SIGKILL right after the call
};

// Counts the calls of this thread from now on; call number `at` (from 1) meets `fault`.
void armFileCalls(Fault fault, int at);
// Stops counting; returns how many calls were made since armFileCalls.
int disarmFileCalls();

struct FileCall {
  std::string function;
  std::string path;  // the path it was given, or the one its descriptor names
};
// The calls counted since armFileCalls, in order.
const std::vector<FileCall>& countedFileCalls();

}  // namespace koru::test
