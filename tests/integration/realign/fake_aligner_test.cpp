// REALIGN with a fake aligner named by KORU_ALIGNER: what a good one gives is placed and taken
// back with one Ctrl-U; each way of failing changes nothing and says what was wrong in one line;
// Esc ends one that never ends, with all it started.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/integration/realign/realign_session.h"
#include "tests/support/polling.h"
#include "tests/support/temp_dir.h"

namespace koru::test {
namespace {

using namespace std::chrono_literals;

// Runs REALIGN on a fixed workspace with small shell scripts in the aligner's place and compares
// the rows and the message with what should come of it. fakeAligner writes the script and gives
// the command line that ScopedEnvironment puts into KORU_ALIGNER, which has to be in place before
// CtrlR and W start the run. writing supplies the script body that returns a given alignment. A
// blank in a row is a gap, which the alignment writes as a hyphen.
const std::vector<std::string> Workspace = {"acGTAC GT", "ACGTTACGT", "AC GTACGT", "MKV"};
// What a good aligner makes of the residues of the first three.
const std::string Aligned = ">s1\nACGT-ACGT\n>s2\nACGTTACGT\n>s3\nacgt-acgt\n";

// Sequences 1 to 3 of type N, sequence 4 a protein that takes no part.
void fillWorkspace(EditorSession& session) {
  for (std::size_t i = 0; i < Workspace.size(); ++i)
    session.setResidues(static_cast<int>(i) + 1, Workspace[i]);
  session.sequence(4).type = 'P';
}

// A fake aligner `fake` in `dir` running `body` with $1 the input and $2 the output.
std::string fakeAligner(const TempDir& dir, const std::string& body) {
  const std::string path = dir.write("fake", "#!/bin/sh\n" + body + "\n");
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  // REALIGN fills the braces with file names, so they reach the script as its two arguments.
  return path + " {in} {out}";
}

std::string writing(const std::string& fasta) {
  // The quotes round END keep the shell from expanding anything in the text. fasta has to end with
  // a newline, or END would not stand alone on its line and the text would not end there.
  return "cat > \"$2\" <<'END'\n" + fasta + "END";
}

bool folderIsEmpty(const TempDir& dir) {
  return std::filesystem::is_empty(dir.directory());
}

TEST(Realign, AGoodAlignmentIsPlacedKeepingKorusCaseAndOneCtrlUTakesItBack) {
  // The script and its mode file go to dir and the files of the run to temporary, so that folder
  // can be checked for being empty afterwards.
  TempDir dir, temporary;
  const ScopedEnvironment tmp("TMPDIR", temporary.directory());
  // The script first records the permissions of the directory its input lies in; 700 below gives
  // access to the owner alone.
  const ScopedEnvironment aligner(
      "KORU_ALIGNER", fakeAligner(dir, "stat -c %a \"$(dirname \"$1\")\" > " + dir.path("mode") +
                                           "\n" + writing(Aligned)));
  EditorSession session;
  fillWorkspace(session);
  session.press({Right, Right});
  session.press({CtrlR, "W"});
  // Letters keep the case they had: row 1 still starts with ac although the aligner gave AC, and
  // row 3 stays in capitals although it gave acgt.
  EXPECT_EQ(residueRows(session),
            (std::vector<std::string>{"acGT ACGT", "ACGTTACGT", "ACGT ACGT", "MKV"}));
  EXPECT_EQ(session.row(25).substr(0, 30), "fake realigned 3 sequences.   ");
  EXPECT_EQ(session.rowNotShowingItsResidues(), "");
  EXPECT_EQ(fileBytes(dir.path("mode")), "700\n");
  EXPECT_TRUE(folderIsEmpty(temporary));

  session.press({CtrlU});
  EXPECT_EQ(residueRows(session), Workspace);
  EXPECT_EQ(session.editor.state.currentPosition, 3);
  EXPECT_EQ(session.rowNotShowingItsResidues(), "");
  session.press({CtrlU});  // one level: nothing more
  EXPECT_EQ(residueRows(session), Workspace);
}

TEST(Realign, AfterAnotherKeyCtrlUUndoesThatKeyAloneAsBefore) {
  TempDir dir;
  const ScopedEnvironment aligner("KORU_ALIGNER", fakeAligner(dir, writing(Aligned)));
  EditorSession session;
  fillWorkspace(session);
  session.press({CtrlR, "W"});
  session.press({"T", CtrlU});
  EXPECT_EQ(residueRows(session),
            (std::vector<std::string>{"acGT ACGT", "ACGTTACGT", "ACGT ACGT", "MKV"}));
  session.press({CtrlR, "W"});
  // Even a cursor key in between is enough: CtrlU then leaves the alignment in place.
  session.press({Right, CtrlU});
  EXPECT_EQ(session.residues(1), "acGT ACGT");
}

TEST(Realign, EachWayOfFailingSaysWhatWasWrongAndChangesNothing) {
  struct Case {
    std::string body;
    std::string message;
  };
  // The input has its gaps removed, leaving 8, 9 and 8 residues, so copying it gives rows of
  // different lengths. The 50 million letters have no FASTA header, yet the message is about
  // length: that is judged first.
  const std::vector<Case> cases = {
      {"exit 3", "fake ended with status 3; nothing is changed."},
      {"kill -SEGV $$", "fake was killed by signal 11; nothing is changed."},
      {"exit 0", "fake wrote nothing; nothing is changed."},
      {"echo hello > \"$2\"", "fake wrote no FASTA alignment; nothing is changed."},
      {writing(">s1\nACGT-ACGT\n>s2\nACGTTACGT\n"),
       "fake gave back 2 of the 3 sequences; nothing is changed."},
      {writing(">s1\nACGT-ACGT\n>s2\nACGTAACGT\n>s3\nACGT-ACGT\n"),
       "fake changed the residues of sequence 2; nothing is changed."},
      {writing(">s1\nACGT-ACGT\n>x2\nACGTTACGT\n>s3\nACGT-ACGT\n"),
       "fake gave back a sequence under another name; nothing is changed."},
      {"cp \"$1\" \"$2\"", "fake wrote rows of different lengths; nothing is changed."},
      {"head -c 50000000 /dev/zero | tr '\\0' A > \"$2\"",
       "fake wrote rows too long for the length limit; nothing is changed."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    TempDir dir, temporary;
    const ScopedEnvironment tmp("TMPDIR", temporary.directory());
    const ScopedEnvironment aligner("KORU_ALIGNER", fakeAligner(dir, c.body));
    EditorSession session;
    fillWorkspace(session);
    session.press({CtrlR, "W"});
    EXPECT_EQ(session.editor.state.messageText, c.message);
    EXPECT_EQ(residueRows(session), Workspace);
    EXPECT_TRUE(folderIsEmpty(temporary));
    // A failed run leaves nothing for CtrlU to take back.
    session.press({CtrlU});
    EXPECT_EQ(residueRows(session), Workspace);
  }
}

TEST(Realign, ARefusedCommandLineOrResultSaysSoAndChangesNothing) {
  struct Case {
    std::string commandLine;
    WorkspaceLimits limits;
    std::string message;
  };
  TempDir dir;
  // Rows of 10 columns, one more than the 9 allowed in the last case; the workspace's own rows of
  // 9 just fit.
  const std::string wider = fakeAligner(dir, writing(">s1\nACGT-ACGT-\n>s2\nACGTTACGT-\n"
                                                     ">s3\nACGT-ACGT-\n"));
  const std::vector<Case> cases = {
      {"/nonexistent/fake {in} {out}", {}, "fake could not be started: No such file or directory"},
      {"cat {out}", {}, "KORU_ALIGNER names no {in} file for the sequences"},
      {wider, {21, 9}, "fake wrote rows too long for the length limit; nothing is changed."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.commandLine);
    const ScopedEnvironment aligner("KORU_ALIGNER", c.commandLine);
    EditorSession session({"e"}, true, c.limits);
    fillWorkspace(session);
    session.press({CtrlR, "W"});
    EXPECT_EQ(session.editor.state.messageText, c.message);
    EXPECT_EQ(residueRows(session), Workspace);
  }
}

// Signal 0 sends nothing and just asks whether the process exists. Another error than ESRCH, such
// as a lack of permission, does not mean that it is gone.
bool processGone(pid_t pid) {
  return kill(pid, 0) == -1 && errno == ESRCH;
}

TEST(Realign, EscEndsAnAlignerThatNeverEndsWithWhatItStartedAndTheKeysMeanwhileAreDropped) {
  TempDir dir;
  const std::string pids = dir.path("pids");
  // The script writes its own process number and the sleeper's, and renames the file once it is
  // complete, so pids appears whole. wait then keeps the script running.
  const ScopedEnvironment aligner(
      "KORU_ALIGNER", fakeAligner(dir, "sleep 1000 &\necho \"$$ $!\" > " + pids + ".part\nmv " +
                                           pids + ".part " + pids + "\nwait"));
  EditorSession session;
  fillWorkspace(session);
  std::string notice;
  int given = 0;
  // This plays the user in steps: T once both processes have been started, a pause until T has
  // been read, one further look so that the notice can count it, then Esc.
  session.keyboard.beforeEachLook = [&] {
    if (given == 0 && std::filesystem::exists(pids)) {
      session.keyboard.pushText("T");
      given = 1;
    } else if (given == 1 && session.keyboard.empty()) {
      given = 2;  // the notice counts the key before the next look
    } else if (given == 2) {
      notice = session.row(25);
      session.keyboard.push(27);
      given = 3;
    }
  };
  session.press({CtrlR, "W"});
  EXPECT_EQ(session.editor.state.messageText, "REALIGN stopped: nothing is changed.");
  EXPECT_EQ(residueRows(session), Workspace);
  EXPECT_EQ(notice.substr(0, 23), "fake is realigning ... ");
  EXPECT_NE(notice.find("Esc stops it; 1 key dropped"), std::string::npos) << notice;

  pid_t group = 0, sleeper = 0;
  std::ifstream(pids) >> group >> sleeper;
  // A failed read leaves 0, and kill with 0 would ask about the test's own process group.
  ASSERT_GT(group, 0);
  // The script's number is also that of its process group, so -group asks about the whole group.
  // Ended processes may take a moment to disappear, hence the polling.
  EXPECT_TRUE(pollUntil([&] { return processGone(sleeper) && kill(-group, 0) == -1; }, 10s));
}

TEST(Realign, MatchLinesAndTooFewSequencesAreRefusedWithoutAnAligner) {
  // This program does not exist, and trying to start it would give another message, so the
  // refusals below have to come before the start.
  const ScopedEnvironment aligner("KORU_ALIGNER", "/nonexistent/fake {in} {out}");
  EditorSession session;
  fillWorkspace(session);
  session.press({Down, Down, Down});
  session.press({CtrlR, "W"});  // the protein is alone of its type
  EXPECT_EQ(session.editor.state.messageText,
            "Nothing to realign: fewer than two sequences of type P hold residues there.");
  session.sequence(4).type = 'A';
  // Match lines are refused at CtrlR itself, without waiting for W.
  session.press({CtrlR});
  EXPECT_EQ(session.editor.state.messageText, "Match lines (type A) are not realigned.");
  EXPECT_EQ(residueRows(session), Workspace);
}

}  // namespace
}  // namespace koru::test
