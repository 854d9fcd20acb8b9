// A PUT that meets a failed file call at each of its calls in turn: the database is either as it
// was, and the message says so, or it holds the new sequence; never neither.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "database/database_dialogue.h"
#include "database/database_names.h"
#include "editor/dialogue.h"
#include "tests/integration/database/database_session.h"
#include "tests/integration/database/file_call_faults.h"

namespace koru::test {
namespace {

// BIG keeps the replaced S too small a part of the database for a pack.
const std::string Big(1000, 'B');
const DatabaseFiles Before{"BIG 0 1000 P\r\nS 1000 3 P\r\n", Big + "MKV"};
const DatabaseFiles Replaced{"BIG 0 1000 P\r\n0 1000 3 P\r\nS 1003 5 P\r\n", Big + "MKVMKVLA"};

// A session whose sequence 1, S, is to replace the S of its database.
struct Replacing : DatabaseSession {
  Replacing() {
    db.write({"BIG 0 1000 P", "S 1000 3 P"}, Big + "MKV");
    put(1, "MKVLA", "S", 'P');
  }
  void replace() { press({CtrlF10, db.base(), Enter, "y"}); }
};

// The position (from 1) among the calls of a replacing PUT of the first call of `function` on
// the database's file `name`; 0 when it makes none.
int firstCallOf(const std::string& function, const std::string& name) {
  Replacing session;
  armFileCalls(Fault::None, 0);
  session.replace();
  disarmFileCalls();
  const std::vector<FileCall>& calls = countedFileCalls();
  const auto found = std::find_if(calls.begin(), calls.end(), [&](const FileCall& call) {
    return call.function == function && call.path == session.db.path(name);
  });
  return found == calls.end() ? 0 : static_cast<int>(found - calls.begin()) + 1;
}

// Runs a replacing PUT whose file call `at` meets `fault`, for `at` from 1 on, until the PUT
// makes fewer calls than that; `check` sees each session with the call that failed. Gives the
// number of calls of the PUT that met no fault.
int forEachFailedCall(Fault fault, const std::function<void(Replacing&, const FileCall&)>& check) {
  for (int at = 1;; ++at) {
    Replacing session;
    armFileCalls(fault, at);
    session.replace();
    if (disarmFileCalls() < at) return at - 1;
    check(session, countedFileCalls()[static_cast<std::size_t>(at - 1)]);
  }
}

TEST(PutFaults, EachFileCallThatFailsLeavesTheDatabaseAsItWasAndSaysSoOrReplaced) {
  const int calls = forEachFailedCall(Fault::Fail, [](Replacing& session, const FileCall& failed) {
    const std::string when = "after " + failed.function + " " + failed.path + " failed";
    const std::string& message = session.editor.state.messageText;
    const DatabaseFiles now = filesOf(session.db);
    EXPECT_TRUE(now == Before || now == Replaced) << when << "\n" << now.index;
    if (message.find("unchanged") != std::string::npos) {
      EXPECT_EQ(now, Before) << when;
    }
    if (now == Replaced) {
      EXPECT_EQ(message, "") << when;
    }
    EXPECT_EQ(session.db.listing(), "db.sin db.sqn ") << when;
  });
  EXPECT_GT(calls, 10);
}

// When the calls that would take a failed step back fail too, the database may not be as it
// was, but it still holds the sequence, old or new, and the message does not say "unchanged".
TEST(PutFaults, FileCallsThatFailFromOneOnNeverLoseTheSequence) {
  forEachFailedCall(Fault::FailFromThereOn, [](Replacing& session, const FileCall& failed) {
    const std::string when = "from " + failed.function + " " + failed.path + " on";
    const std::string& message = session.editor.state.messageText;
    if (message.find("unchanged") != std::string::npos) {
      EXPECT_EQ(filesOf(session.db), Before) << when;
    }
    EXPECT_NE(message, "") << when;
    EditorSession reader;
    reader.press({CtrlF9, session.db.base(), Enter, "S", Enter});
    const std::string got = reader.residues(1);
    EXPECT_TRUE(got == "MKV" || got == "MKVLA") << when << ": " << message << "\n"
                                                << session.db.index();
  });
}

TEST(PutFaults, TheDataReachesTheDiskBeforeTheLinesThatNameItAndTheIndexAfterThem) {
  Replacing session;
  armFileCalls(Fault::None, 0);
  session.replace();
  disarmFileCalls();
  ASSERT_EQ(filesOf(session.db), Replaced);
  const DatabasePaths paths = session.db.paths();
  // Each write is followed by a flush of its file before anything else is written.
  std::string order;
  for (const FileCall& call : countedFileCalls()) {
    if (call.path != paths.data && call.path != paths.index) continue;
    const char file = call.path == paths.data ? 'd' : 'i';
    if (call.function == "pwrite") order += std::string("w") + file + " ";
    if (call.function == "fsync") order += std::string("f") + file + " ";
  }
  // The data, its entry line, then the old entry's mark.
  EXPECT_EQ(order, "wd fd wi fi wi fi ");
}

// An open of the data file that fails with EIO is told as that, not as a missing file (after
// which a second look would find it there).
TEST(PutFaults, AnInputOutputErrorOnTheDataFileIsToldForWhatItIs) {
  DatabaseSession direct;
  direct.db.write({"S 0 3 P"}, "MKV");
  setName(databaseNames(direct.editor), "outdb", direct.db.base());
  openPrompt(direct.editor);
  armFileCalls(Fault::Fail, 1);
  bool unreadable = false;
  EXPECT_FALSE(resolveDatabase(direct.editor, "outdb", "sqn", "sin", &unreadable));
  disarmFileCalls();
  EXPECT_TRUE(unreadable);
  EXPECT_TRUE(rowBegins(
      direct, 1, "\"" + direct.db.paths().data + "\" could not be read: Input/output error"));

  const int dataOpened = firstCallOf("open", "db.sqn");
  ASSERT_GT(dataOpened, 0);
  Replacing session;
  armFileCalls(Fault::Fail, dataOpened);
  session.replace();
  disarmFileCalls();
  EXPECT_EQ(session.editor.state.messageText, "**** PUT aborted: the data base could not be read");
  EXPECT_EQ(filesOf(session.db), Before);
  EXPECT_EQ(session.db.listing(), "db.sin db.sqn ");
}

}  // namespace
}  // namespace koru::test
