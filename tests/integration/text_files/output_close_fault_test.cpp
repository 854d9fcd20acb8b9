// A close that reports a failed write, as a network file system can: linked with
// -Wl,--wrap=close, so every close() of the program's code comes here first.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "tests/support/session.h"
#include "tests/support/temp_dir.h"

extern "C" int __real_close(int descriptor);

namespace {
int closesUntilFailure = -1;  // the number of closes that still succeed; -1: none fails
}  // namespace

extern "C" int __wrap_close(int descriptor) {
  const int result = __real_close(descriptor);
  if (closesUntilFailure < 0 || closesUntilFailure-- > 0) return result;
  errno = EIO;
  return -1;
}

namespace koru::test {
namespace {

TEST(Output, AnAppendWhoseCloseFailsIsTakenBack) {
  TempDir dir;
  const std::string path = dir.write("out.txt", "OLD\r\n");
  EditorSession session;
  session.setResidues(1, "ACG");
  closesUntilFailure = 0;
  session.press({AltO, path, Enter, Esc, "A"});
  closesUntilFailure = -1;
  EXPECT_EQ(session.editor.state.messageText, "**      I/O ERROR     **");
  EXPECT_EQ(dir.read("out.txt"), "OLD\r\n");  // a retry then writes the lines once
  session.press({AltO, path, Enter, Esc, "A"});
  EXPECT_EQ(dir.read("out.txt"), "OLD\r\nACG\r\n");
}

}  // namespace
}  // namespace koru::test
