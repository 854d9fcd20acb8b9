/*
 * Drives the INPUT command, which reads a text file into a new sequence, and checks the residues,
 * the place of the new sequence, the layout and the refusals. A lone empty sequence is replaced
 * without a question. Otherwise the new one goes in front of the current sequence, except that on
 * the last sequence the user chooses between insert and append. A full table or too little memory
 * is reported before a name is asked for, and a name that cannot be found may be given three times
 * in all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/lonely_pipe.h"
#include "tests/support/session.h"
#include "tests/support/temp_dir.h"

namespace koru::test {
namespace {

// The residues of every sequence, in slot order.
std::string workspace(const EditorSession& session) {
  std::string text;
  for (int slot = 1; slot <= session.editor.table.count; ++slot)
    text += (slot > 1 ? "," : "") + session.residues(slot);
  return text;
}

// Three sequences A, C, G with the cursor on sequence `current`.
void threeSequences(EditorSession& session, int current) {
  session.setResidues(1, "A");
  session.setResidues(2, "C");
  session.setResidues(3, "G");
  // Real Down keys move the cursor, so the editor reaches this state by itself. ASSERT_EQ returns
  // from this helper only, and the calling test goes on.
  for (int s = 1; s < current; ++s) session.press({Down});
  ASSERT_EQ(session.editor.state.currentSequence, current);
}

TEST(Input, TypeableCharactersOfTheFileBecomeTheNewSequence) {
  struct Case {
    const char* what;
    std::string file;
    std::string residues;
  };
  // A literal is split after \x1a where ACGT follows, since the A would be taken into the hex
  // escape; before GT no split is needed. Byte 0x01 is among the skipped ones and is also the end
  // marker.
  const std::vector<Case> cases = {
      {"lines joined", "ACGT\r\nTT\r\n", "ACGTTT"},
      {"a blank is a gap", "AC GT\n", "AC GT"},
      {"Ctrl-Z ends the file", "AC\x1aGT", "AC"},
      {"Ctrl-Z first",
       "\x1a"
       "ACGT",
       ""},
      {"empty file", "", ""},
      {"brackets, tabs, controls and 253 to 255 are skipped",
       "A[C]G\tT\x01\x7f\xfd\xfe\xff\xfc"
       "U\x1b",
       "ACGT\x7f\xfcU"},
      {"at most 18,000 residues", std::string(20000, 'G'), std::string(18000, 'G')},
  };
  for (const Case& c : cases) {
    TempDir dir;
    EditorSession session;
    session.press({AltI, dir.write("in.txt", c.file), Enter});
    ASSERT_EQ(session.editor.table.count, 1) << c.what;
    const SequenceRecord& record = session.sequence(1);
    EXPECT_EQ(session.residues(1), c.residues) << c.what;
    // The length counts the end marker, and residueAt counts from 1: ACGTTT has length 7, its
    // marker at 7 and fill at 8.
    EXPECT_EQ(record.length, static_cast<int>(c.residues.size()) + 1) << c.what;
    EXPECT_EQ(residueAt(record, record.length), EndMarker) << c.what;
    EXPECT_EQ(residueAt(record, record.length + 1), FillResidue) << c.what;
    EXPECT_EQ(record.name, " ") << c.what;
    EXPECT_EQ(record.type, 'N') << c.what;
    EXPECT_EQ(record.startNumber, 1.0) << c.what;
    EXPECT_FALSE(session.editor.state.inputCancelled) << c.what;
  }
}

TEST(Input, NewSequenceIsPlacedByInsertOrAppend) {
  struct Case {
    int current;
    // Keys for the question whether to insert or append, empty where the cursor is not on the last
    // sequence and nothing is asked.
    std::vector<Keys> answer;
    std::string workspace;
    int newCurrent;
  };
  const std::vector<Case> cases = {
      {3, {"I"}, "A,C,TT,G", 3},
      {3, {"i"}, "A,C,TT,G", 3},
      {3, {"A"}, "A,C,G,TT", 4},
      {3, {"a"}, "A,C,G,TT", 4},
      {3, {Esc}, "A,C,G", 3},
      {3, {F10}, "A,C,G", 3},  // both bytes taken: no QUIT question follows
      {2, {}, "A,TT,C,G", 2},  // not the last sequence: in front of it, no question
      {1, {}, "TT,A,C,G", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.workspace);
    TempDir dir;
    EditorSession session;
    threeSequences(session, c.current);
    const std::string file = dir.write("in.txt", "TT\r\n");
    // The answers vary in number, so the script is queued piece by piece and the empty press below
    // then runs it.
    session.queue({AltI, file, Enter});
    for (const Keys& key : c.answer) session.queue({key});
    session.press({});
    EXPECT_EQ(workspace(session), c.workspace) << c.current << " " << c.answer.size();
    EXPECT_EQ(session.editor.state.currentSequence, c.newCurrent) << c.workspace;
    EXPECT_TRUE(session.keyboard.empty());
    EXPECT_FALSE(session.editor.state.quitRequested);
  }
}

TEST(Input, ScreenIsLaidOutForTheNewSequence) {
  TempDir dir;
  EditorSession session;
  session.setResidues(1, "AAAA");
  session.press({AltI, dir.write("in.txt", "GGG"), Enter, "A"});
  // Two sequences and one more row make groups of 3 in the 22 rows: 22 / 3 = 7 lines of 60
  // positions, 420 in all.
  EXPECT_EQ(session.editor.state.layout.linesPerScreen, 7);
  EXPECT_EQ(session.editor.state.layout.positionsPerScreen, 420);
  EXPECT_EQ(session.row(3).substr(16, 5), "AAAA\x01");
  EXPECT_EQ(session.row(4).substr(10, 10), " N  2\x10GGG\x01");
  EXPECT_EQ(session.row(1).substr(6, 11), "Sequence  2");
}

TEST(Input, EmptyAnswerOrDeclinedSequenceLeavesTheWindowWhereItWas) {
  TempDir dir;
  const std::string file = dir.write("in.txt", "TT");
  EditorSession session;
  session.setResidues(1, "A");
  session.press({PgDn});
  // With one sequence the screen has 22 / 2 = 11 lines of 60 positions, so PgDn moves the window
  // by 660.
  ASSERT_EQ(session.editor.state.windowStart, 660);
  session.press({AltI, Enter});
  EXPECT_EQ(session.editor.state.windowStart, 660);
  EXPECT_TRUE(session.editor.state.inputCancelled);
  session.press({AltI, file, Enter, "x"});
  EXPECT_EQ(session.editor.state.windowStart, 660);
  EXPECT_EQ(workspace(session), "A");
}

TEST(Input, ThreeTriesToNameAFile) {
  TempDir dir;
  const std::string good = dir.write("in.txt", "CC");
  {
    EditorSession session;
    // Each FILE NOT FOUND message is ended by the key after it.
    session.press({AltI, dir.path("no1"), Enter, Esc, good, Enter});
    EXPECT_EQ(workspace(session), "CC");
  }
  {
    EditorSession session;
    session.press({AltI, dir.path("no1"), Enter, Esc, dir.path("no2"), Enter, Esc, dir.directory(),
                   Enter});  // a directory is no file to read
    EXPECT_EQ(session.editor.state.messageText,
              "** Look you've had three tries now and you haven't hit one yet. I quit !!!");
    EXPECT_EQ(workspace(session), "");
    EXPECT_TRUE(session.editor.state.inputCancelled);
    EXPECT_TRUE(session.keyboard.empty());
  }
}

TEST(Input, RefusalsChangeNothing) {
  TempDir dir;
  const std::string file = dir.write("in.txt", "CC");
  {
    EditorSession session;
    session.setResidues(21, "T");
    session.press({AltI});  // no question is asked
    EXPECT_EQ(session.editor.state.messageText, "Only 21 sequences allowed.");
    EXPECT_EQ(session.editor.table.count, 21);
  }
  {
    EditorSession session;
    session.system.memory = 0;
    session.press({AltI});
    EXPECT_EQ(session.editor.state.messageText,
              "There's not enough memory to hold another sequence.");
    EXPECT_EQ(session.editor.table.count, 1);
  }
}

TEST(Input, FileThatCannotBeReadAddsNothing) {
  EditorSession session;
  session.setResidues(1, "A");
  // Opens, but every read of it fails.
  session.press({AltI, "/proc/self/mem", Enter});
  // The file was opened, so this is not a missing name: INPUT gives up at once, and the script
  // holds no key for another try.
  EXPECT_EQ(session.editor.state.messageText, "**      I/O ERROR     **");
  EXPECT_EQ(workspace(session), "A");
  EXPECT_TRUE(session.editor.state.inputCancelled);
}

// A pipe or a device is no file to read: INPUT never waits for a pipe's writer, nor reads a
// device without end, and asks for another name.
TEST(Input, PipeOrDeviceIsNoFileToRead) {
  TempDir dir;
  LonelyPipe pipe(dir.path("pipe"), LonelyPipe::End::Writer);
  for (const std::string& name : {pipe.path(), std::string("/dev/zero")}) {
    EditorSession session;
    session.setResidues(1, "A");
    // Esc ends the message and the last Enter gives an empty name, which cancels. /dev/zero has no
    // end, so reading all of it would not come back.
    session.press({AltI, name, Enter, Esc, Enter});
    EXPECT_EQ(session.editor.state.messageText, "**  FILE NOT FOUND   **") << name;
    EXPECT_EQ(workspace(session), "A") << name;
    EXPECT_TRUE(session.editor.state.inputCancelled) << name;
  }
  EXPECT_FALSE(pipe.waitedForTheOtherEnd());
}

// A file past 64 MB is read only where the session's limits reach past a save file's.
TEST(Input, AFileBeyond64MegabytesIsReadUnderLargerLimitsOnly) {
  TempDir dir;
  // The file is residues throughout, with no line end: 67108864 + 10 bytes, which with the end
  // marker make the length (64 << 20) + 11 and fit the limit of 70000000.
  const std::string file = dir.write("big.txt", std::string((std::size_t{64} << 20) + 10, 'G'));
  for (const bool large : {false, true}) {
    EditorSession session(
        {"e"}, true,
        large ? WorkspaceLimits{.sequences = 2, .length = 70000000} : WorkspaceLimits());
    session.press({AltI, file, Enter});
    if (large) {
      EXPECT_EQ(session.sequence(1).length, (64 << 20) + 11);
      continue;
    }
    // Under the default limits the file is refused whole, unlike the one of 20000 residues above,
    // which is cut to 18000.
    EXPECT_EQ(session.editor.state.messageText, "big.txt is larger than 64 MB; nothing was read");
    EXPECT_EQ(session.sequence(1).length, 1);
  }
}
}  // namespace
}  // namespace koru::test
