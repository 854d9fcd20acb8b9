/*
 * Drives the editor's output command with key scripts and checks what reaches the disk. A session
 * gets its residues, Alt-O with a path and Enter names the file, and a path that already exists
 * takes Esc and one more answer. The outcome is read back as the bytes of the file, the directory
 * listing and the last message. Looped cases build a new directory and session each time, so a
 * listing of just "out.txt " also proves that no helper file stayed behind.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "print/print_settings.h"
#include "tests/support/lonely_pipe.h"
#include "tests/support/session.h"
#include "tests/support/temp_dir.h"

namespace koru::test {
namespace {

std::string cycled(std::size_t n) {
  std::string text;
  for (std::size_t i = 0; i < n; ++i) text += "ACGT"[i % 4];
  return text;
}

// While it lives, no file of this process may grow beyond `bytes`: a write past that fails.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    // Exceeding the limit raises SIGXFSZ, which ends the process by default; with the signal
    // ignored, the write returns an error that the editor can report.
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    // Only the soft limit is lowered; the hard limit stays, so the destructor may raise the soft
    // one again without privileges.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    // The limit goes back before the handler, so the signal's default action is never in force
    // together with the small limit.
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit saved_{};
  void (*previousHandler_)(int) = nullptr;
};

TEST(Output, CurrentSequenceIsWrittenInLinesOfTheLineLength) {
  struct Case {
    std::string residues;
    int lineLength;
    std::string file;
  };
  // 121 residues at 60 a line give two full lines and a third with one residue, while 120 end
  // exactly after the second with no empty line behind it.
  const std::string r121 = cycled(121);
  const std::vector<Case> cases = {
      {r121, 60,
       r121.substr(0, 60) + "\r\n" + r121.substr(60, 60) + "\r\n" + r121.substr(120) + "\r\n"},
      {cycled(120), 60, cycled(120).substr(0, 60) + "\r\n" + cycled(120).substr(60) + "\r\n"},
      {"", 60, "\r\n"},
      {"AC -G\xde", 2, "AC\r\n -\r\nG\xde\r\n"},
      {"AC", 0, "A\r\nC\r\n"},  // a line length below 1 (from a driver file) gives one per line
  };
  for (const Case& c : cases) {
    TempDir dir;
    EditorSession session;
    // Sequence 1 is a decoy: after Down the current sequence is 2, and a TTTT in the file would
    // mean that the wrong one was written.
    session.setResidues(1, "TTTT");
    session.setResidues(2, c.residues);
    session.press({Down});
    printSettings(session.editor).lineLength = c.lineLength;
    session.press({AltO, dir.path("out.txt"), Enter});
    EXPECT_EQ(dir.read("out.txt"), c.file) << c.residues.size() << " at " << c.lineLength;
    EXPECT_EQ(dir.listing(), "out.txt ");
  }
}

TEST(Output, ExistingFileIsOverwrittenOrAppendedToOnlyWhenAsked) {
  struct Case {
    Keys answer;
    std::string file;
  };
  const std::vector<Case> cases = {
      {"Y", "ACG\r\n"},        {"y", "ACG\r\n"}, {"A", "OLD\r\nACG\r\n"},
      {"a", "OLD\r\nACG\r\n"}, {"N", "OLD\r\n"}, {F10, "OLD\r\n"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::string path = dir.write("out.txt", "OLD\r\n");
    EditorSession session;
    session.setResidues(1, "ACG");
    // Esc ends the message that the file exists; then the answer to the question.
    session.press({AltO, path, Enter, Esc, c.answer});
    EXPECT_EQ(session.editor.state.messageText, "**   THE  FILE ALREADY EXISTS     **");
    EXPECT_EQ(dir.read("out.txt"), c.file) << c.answer.bytes;
    EXPECT_EQ(dir.listing(), "out.txt ");
    // An empty keyboard shows that the answer was taken by the question and that no key was left
    // over.
    EXPECT_TRUE(session.keyboard.empty());
    EXPECT_FALSE(session.editor.state.quitRequested);
  }
}

TEST(Output, NothingIsWrittenWithoutANameRoomOrAPlace) {
  TempDir dir;
  EditorSession session;
  session.setResidues(1, "ACGT");
  session.press({AltO, Enter});
  EXPECT_EQ(dir.listing(), "");

  // "ACGT" has length 5 because the end marker counts, so 5 free is refused and 6 is the smallest
  // value that passes.
  session.system.disk = 5;  // the sequence's length, which is not more than it needs
  session.press({AltO, dir.path("out.txt"), Enter});
  EXPECT_EQ(session.editor.state.messageText,
            "There is not enough disk space .....OUTPUT OPERATION ABORTED **");
  EXPECT_EQ(dir.listing(), "");
  session.system.disk = 6;
  session.press({AltO, dir.path("out.txt"), Enter});
  EXPECT_EQ(dir.read("out.txt"), "ACGT\r\n");

  // The disk value is still 6, so the space check passes and the error comes from the missing
  // directory.
  session.press({AltO, dir.path("no/such/dir/out.txt"), Enter});
  EXPECT_EQ(session.editor.state.messageText, "**      I/O ERROR     **");
}

TEST(Output, WriteThatFailsPartWayKeepsTheOldFile) {
  for (const char* answer : {"Y", "A"}) {
    TempDir dir;
    const std::string path = dir.write("out.txt", "OLD\r\n");
    EditorSession session;
    session.setResidues(1, cycled(500));
    {
      // 500 residues cannot fit in 100 bytes, so the write fails after it may have begun. The
      // inner block lifts the limit before the results are checked.
      FileSizeLimit limit(100);
      session.press({AltO, path, Enter, Esc, answer});
    }
    EXPECT_EQ(session.editor.state.messageText, "**      I/O ERROR     **") << answer;
    EXPECT_EQ(dir.read("out.txt"), "OLD\r\n") << answer;
    EXPECT_EQ(dir.listing(), "out.txt ") << answer;
  }
}

TEST(Output, PipeIsWrittenInPlace) {
  TempDir dir;
  const std::string pipe = dir.path("pipe");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // O_NONBLOCK lets the reading end open with no writer present; a plain open would wait for one
  // forever, as the editor runs later in this same thread.
  const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EditorSession session;
  session.setResidues(1, "ACGT");
  session.press({AltO, pipe, Enter, Esc, "Y"});
  char received[16] = {};
  EXPECT_EQ(read(reader, received, sizeof received), 6);
  EXPECT_EQ(std::string(received), "ACGT\r\n");
  close(reader);
  struct stat info {};
  // The path must still be a pipe; writing to a new file and renaming it over the path would have
  // left a regular file here.
  ASSERT_EQ(stat(pipe.c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

TEST(Output, PipeWithoutAReaderIsAnIOErrorNotAWait) {
  // Opening a pipe for writing normally blocks until a reader comes, so both replacing and
  // appending have to avoid that wait.
  for (const char* answer : {"Y", "A"}) {
    TempDir dir;
    LonelyPipe pipe(dir.path("pipe"), LonelyPipe::End::Reader);
    EditorSession session;
    session.setResidues(1, "ACGT");
    session.press({AltO, pipe.path(), Enter, Esc, answer});
    EXPECT_EQ(session.editor.state.messageText, "**      I/O ERROR     **") << answer;
    EXPECT_FALSE(pipe.waitedForTheOtherEnd()) << answer;
  }
}

}  // namespace
}  // namespace koru::test
