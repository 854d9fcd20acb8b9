// A pack that meets a fault at each of its file calls in turn: the call fails, or the process
// is killed right after it. After every one the database is whole, as it was or as packed, and
// GET reads every sequence with its own residues.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "database/background_close.h"
#include "database/database_packing.h"
#include "tests/integration/database/file_call_faults.h"
#include "tests/support/session.h"
#include "tests/unit/database/database_fixture.h"

namespace koru::test {
namespace {

struct Stored {
  std::string name;
  std::string residues;
};

// A, stored before the deleted entry, stays where it is; C and D move down.
const std::vector<Stored> Kept = {{"A", "MKVLAW"}, {"C", "ACGTNACGTTGCA"}, {"D", "MKKVLL"}};

void writeDatabase(const DatabaseFixture& db) {
  // C: ACGT, NACG (N stored as A), TTGC, A.
  db.write({"A 0 6 P", "0B 6 9 P", "C 15 13 D", "5 N", "D 19 6 P"},
           std::string("MKVLAWxxxxxxxxx\x1b\x06\xf9\x00MKKVLL", 25));
}

// GET of each sequence in a fresh editor: its own residues, and nothing said.
void expectEverySequenceRead(const DatabaseFixture& db, const std::string& when) {
  for (const Stored& stored : Kept) {
    EditorSession session;
    session.press({CtrlF9, db.base(), Enter, stored.name, Enter});
    EXPECT_EQ(session.residues(1), stored.residues) << stored.name << " " << when;
    EXPECT_EQ(session.editor.state.messageText, "") << stored.name << " " << when;
  }
}

// The wait status of a pack run in a child process that is killed right after its file call
// `at` (it exits with 0 when it makes fewer calls); -1 when the child could not be run.
int packKilledAfterCall(const DatabaseFixture& db, int at) {
  waitForBackgroundCloses();  // the child gets no lock a closing thread held
  const pid_t child = fork();
  if (child == 0) {
    armFileCalls(Fault::Kill, at);
    packDatabaseFiles(db.paths());
    _exit(disarmFileCalls() < at ? 0 : 1);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return -1;
  return status;
}

class PackFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    writeDatabase(before);
    writeDatabase(packed);
    original = filesOf(before);
    ASSERT_EQ(packDatabaseFiles(packed.paths()), PackOutcome::Packed);
    packedFiles = filesOf(packed);
    ASSERT_NE(packedFiles, original);
  }

  // After a fault, the next GET finds the database whole, and nothing left beside it.
  void expectWhole(const DatabaseFixture& db, const std::string& when, bool cleanUp = true) {
    expectEverySequenceRead(db, when);
    const DatabaseFiles now = filesOf(db);
    EXPECT_TRUE(now == original || now == packedFiles) << when << "\n" << now.index;
    if (cleanUp) {
      EXPECT_EQ(db.listing(), "db.sin db.sqn ") << when;
    }
  }

  DatabaseFixture before;
  DatabaseFixture packed;
  DatabaseFiles original;
  DatabaseFiles packedFiles;
};

TEST_F(PackFaults, EachFileCallThatFailsLeavesTheDatabaseWhole) {
  int calls = 0;
  for (int at = 1;; ++at) {
    DatabaseFixture db;
    writeDatabase(db);
    armFileCalls(Fault::Fail, at);
    const PackOutcome outcome = packDatabaseFiles(db.paths());
    calls = disarmFileCalls();
    if (calls < at) {
      EXPECT_EQ(outcome, PackOutcome::Packed);
      break;
    }
    const FileCall failed = countedFileCalls()[static_cast<std::size_t>(at - 1)];
    const std::string when = "after " + failed.function + " " + failed.path + " failed";
    // The outcomes told as "the database is unchanged" leave its files as they were; a pack
    // that could not finish moving them is told otherwise.
    if (outcome == PackOutcome::CannotWrite || outcome == PackOutcome::Unreadable ||
        outcome == PackOutcome::Damaged) {
      EXPECT_EQ(filesOf(db), original) << when;
    }
    // A side file that could not be removed stays while this process runs; the next open after
    // it ended removes it.
    expectWhole(db, when, failed.function != "unlink");
  }
  EXPECT_GT(calls, 20);
}

TEST_F(PackFaults, AKillAfterEachFileCallLeavesTheDatabaseWhole) {
  for (int at = 1;; ++at) {
    DatabaseFixture db;
    writeDatabase(db);
    const int status = packKilledAfterCall(db, at);
    ASSERT_NE(status, -1) << "no child process for call " << at;
    if (WIFEXITED(status)) {
      EXPECT_EQ(WEXITSTATUS(status), 0);
      EXPECT_EQ(filesOf(db), packedFiles);
      EXPECT_GT(at, 20);
      break;
    }
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    expectWhole(db, "killed after call " + std::to_string(at));
  }
}

// The next pack, not only a GET or PUT, first finishes or undoes what a killed one left.
TEST_F(PackFaults, APackAfterAKilledOneFindsTheDatabaseWhole) {
  for (int at = 1;; ++at) {
    DatabaseFixture db;
    writeDatabase(db);
    const int status = packKilledAfterCall(db, at);
    ASSERT_NE(status, -1) << "no child process for call " << at;
    if (WIFEXITED(status)) break;
    const std::string when = "killed after call " + std::to_string(at);
    const PackOutcome outcome = packDatabaseFiles(db.paths());
    EXPECT_TRUE(outcome == PackOutcome::Packed || outcome == PackOutcome::NothingDeleted) << when;
    EXPECT_EQ(filesOf(db), packedFiles) << when;
    EXPECT_EQ(db.listing(), "db.sin db.sqn ") << when;
    expectEverySequenceRead(db, when);
  }
}

TEST_F(PackFaults, BothNewFilesReachTheDiskBeforeTheyAreRenamedAndTheDirectoryAfter) {
  DatabaseFixture db;
  writeDatabase(db);
  armFileCalls(Fault::None, 0);
  ASSERT_EQ(packDatabaseFiles(db.paths()), PackOutcome::Packed);
  disarmFileCalls();
  const std::vector<FileCall>& calls = countedFileCalls();
  auto indexOf = [&](const std::string& function, const std::string& pathPart) {
    const auto found = std::find_if(calls.begin(), calls.end(), [&](const FileCall& call) {
      return call.function == function && call.path.find(pathPart) != std::string::npos;
    });
    return found == calls.end() ? -1 : static_cast<int>(found - calls.begin());
  };
  auto lastIndexOf = [&](const std::string& function, const std::string& pathPart) {
    const auto found = std::find_if(calls.rbegin(), calls.rend(), [&](const FileCall& call) {
      return call.function == function && call.path.find(pathPart) != std::string::npos;
    });
    return found == calls.rend() ? -1 : static_cast<int>(calls.rend() - found - 1);
  };
  const int indexFlushed = indexOf("fsync", ".db.sin.new-");
  const int dataFlushed = indexOf("fsync", ".db.sqn.new-");
  const int firstRename = indexOf("rename", "");
  const int lastRename = lastIndexOf("rename", "");
  const int directoryFlushed = lastIndexOf("fsync", db.directory());
  ASSERT_GE(indexFlushed, 0);
  ASSERT_GE(dataFlushed, 0);
  ASSERT_GE(firstRename, 0);
  EXPECT_LT(indexFlushed, firstRename);
  EXPECT_LT(dataFlushed, firstRename);
  EXPECT_GT(directoryFlushed, lastRename);
  EXPECT_EQ(calls[static_cast<std::size_t>(directoryFlushed)].path, db.directory());
}

}  // namespace
}  // namespace koru::test
