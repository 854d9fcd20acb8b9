/*
 * Drives the RESTORE command with scripted keys and checks the sequences, cursor, window and
 * screen it leaves. Save files come from a real SAVE, from saveFileText or from patching its
 * bytes, and their paths are typed at the prompt. Where nothing may change, a WorkspaceSnapshot
 * taken before the command is compared with one taken after it. A good file replaces a lone empty
 * sequence and otherwise goes behind the sequences already there; a refused file adds none of its
 * records. A question that finds no key left makes press throw ScriptExhausted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/screen.h"
#include "platform/script_keyboard.h"
#include "savefile/real6.h"
#include "tests/integration/save_restore/workspace_files.h"
#include "tests/support/not_regular_file.h"

namespace koru::test {
namespace {

// A workspace with something in every field.
void fillWorkspace(EditorSession& session) {
  // The literal is split after \xDE because a hex escape takes every hex digit that follows, and
  // the A and C of ACGT are hex digits.
  session.setResidues(1,
                      "ACGT ACGT-AC=GT.\xDE"
                      "ACGT");
  session.setResidues(2, "MKVLAAGHHEEW");
  session.setResidues(3, std::string(700, 'G'));
  SequenceRecord& protein = session.sequence(2);
  protein.name = "kinase \x84";
  protein.type = 'P';
  // Both numbers are rounded first to what the six bytes of the file can hold. 12.345 has no exact
  // binary form, so the unrounded double would come back changed and the == in sameRecord would
  // fail.
  protein.startNumber = roundToReal6(-7.25);
  protein.runningNumber = roundToReal6(12.345);
  protein.numberingOff = true;
  session.sequence(3).name = std::string(64, 'n');
  session.sequence(3).reversed = true;
  session.sequence(3).type = 'T';
  session.editor.state.currentSequence = 1;
  // The fields above were set directly, not by keys, so the screen is redrawn here; a snapshot
  // also compares the screen.
  redrawAll(session.editor, RedrawMode::Reset);
}

TEST(Restore, WhatWasSavedComesBackFieldForFieldAndLooksTheSame) {
  for (const Keys& key : {AltR, ShiftF9}) {
    TempDir dir;
    EditorSession saved;
    fillWorkspace(saved);
    saved.press({AltS, dir.path("work.sav"), Enter});
    const WorkspaceSnapshot before(saved);

    EditorSession restored;  // one empty sequence, which the file replaces
    restored.press({key, dir.path("work.sav"), Enter});
    EXPECT_TRUE(sameWorkspace(before, WorkspaceSnapshot(restored)));
    EXPECT_EQ(restored.editor.table.count, 3);
  }
}

TEST(Restore, TheQuestion) {
  EditorSession session;
  EXPECT_THROW(session.press({AltR, "wo"}), ScriptExhausted);
  const std::string question =
      "RESTORE ... What is the name of the Saved file?    ....   <RET> to abort";
  EXPECT_EQ(session.row(1), question + std::string(80 - question.size(), ' '));
  EXPECT_EQ(session.row(2).substr(0, 4), ">wo ");
}

TEST(Restore, OneEmptySequenceIntoOneEmptySequenceLeavesOne) {
  TempDir dir;
  EditorSession session;
  const std::string path = dir.write("empty.sav", saveFileText({SequenceRecord()}));
  session.press({AltR, path, Enter});
  EXPECT_EQ(session.editor.table.count, 1);
  EXPECT_EQ(session.sequence(1).length, 1);
}

TEST(Restore, TheSequencesFollowTheExistingOnesAndTheFirstIsCurrent) {
  TempDir dir;
  const std::string path =
      dir.write("two.sav", saveFileText({sequenceOf("CCC", "c"), sequenceOf("GGG", "g")}));
  EditorSession session;
  session.setResidues(1, "AAAA");
  session.setResidues(2, "TTTT");
  session.press({Down, PgDn});
  session.press({AltR, path, Enter});
  ASSERT_EQ(session.editor.table.count, 4);
  EXPECT_EQ(session.residues(1), "AAAA");
  EXPECT_EQ(session.residues(2), "TTTT");
  EXPECT_EQ(session.residues(3), "CCC");
  EXPECT_EQ(session.sequence(4).name, "g");
  const EditorState& state = session.editor.state;
  EXPECT_EQ(state.currentSequence, 3);
  EXPECT_EQ(state.currentPosition, 1);
  EXPECT_EQ(state.windowStart, 0);
  // Sequence 1 is shown on row 3, so sequence 3, the first one restored, is on row 5. The 22 rows
  // are shared by groups of 4 sequences and one more row: 22 / 5 = 4 lines of 60 positions, 240 in
  // all.
  EXPECT_EQ(state.cursorRow, 5);
  EXPECT_EQ(state.layout.linesPerScreen, 22 / 5);
  EXPECT_EQ(state.layout.positionsPerScreen, 60 * (22 / 5));
}

TEST(Restore, TwentyOneSequencesAtMost) {
  TempDir dir;
  const std::string one = dir.write("one.sav", saveFileText({sequenceOf("A")}));
  const std::string two = dir.write("two.sav", saveFileText({sequenceOf("A"), sequenceOf("C")}));
  std::vector<SequenceRecord> many(21, sequenceOf("ACGT"));
  const std::string twentyOne = dir.write("many.sav", saveFileText(many));

  EditorSession twenty;
  // Setting slot 20 brings the table to 20 sequences. Two more would make 22 and are refused; one
  // more makes exactly 21.
  twenty.setResidues(20, "T");
  const WorkspaceSnapshot before(twenty);
  twenty.press({AltR, two, Enter});
  EXPECT_EQ(twenty.editor.state.messageText, "There are too many sequences to restore that file");
  EXPECT_TRUE(sameWorkspace(before, WorkspaceSnapshot(twenty)));
  twenty.press({AltR, one, Enter});
  EXPECT_EQ(twenty.editor.table.count, 21);

  EditorSession empty;
  // Fits although the session already has one sequence: that one is empty and is replaced, so the
  // count ends at 21, not 22.
  empty.press({AltR, twentyOne, Enter});
  EXPECT_EQ(empty.editor.table.count, 21);
  EXPECT_EQ(empty.residues(21), "ACGT");
}

TEST(Restore, AnEmptyNameRestoresNothing) {
  EditorSession session;
  session.setResidues(1, "ACGT");
  const WorkspaceSnapshot before(session);
  session.press({AltR, Enter});
  EXPECT_TRUE(sameWorkspace(before, WorkspaceSnapshot(session)));
  EXPECT_TRUE(session.keyboard.empty());
}

TEST(Restore, AMissingFileIsAskedForThreeTimes) {
  TempDir dir;
  const std::string missing = dir.path("missing.sav");
  EditorSession session;
  const WorkspaceSnapshot before(session);
  // Each message is ended by a key (Esc).
  session.press({AltR, missing, Enter, Esc, missing, Enter, Esc, missing, Enter, Esc, Esc});
  EXPECT_EQ(session.editor.state.messageText,
            "** Look you've had three tries now and you haven't hit one yet. I quit !!!");
  EXPECT_TRUE(sameWorkspace(before, WorkspaceSnapshot(session)));
  EXPECT_TRUE(session.keyboard.empty());

  const std::string found = dir.write("found.sav", saveFileText({sequenceOf("ACGT")}));
  // Two misses leave one try. A restore that succeeds shows no message of its own, so the text of
  // the second miss is still in messageText.
  session.press({AltR, missing, Enter, Esc, missing, Enter, Esc, found, Enter});
  EXPECT_EQ(session.editor.state.messageText, "**  FILE NOT FOUND   **");
  EXPECT_EQ(session.residues(1), "ACGT");
}

// One row of the table of bad files. The message is a bare pointer, so the string it points into
// must outlive the row, as the test's local ioError does.
struct BadFile {
  const char* what;
  std::string bytes;
  const char* message;  // nothing is shown for an empty file or a cut count
};

// Overwrites the record count, the two bytes after the leading 0xFD, low byte first, and leaves
// the records alone. A count of -3 is stored as FD FF. The file must be at least 3 bytes long.
std::string withCount(std::string file, int count) {
  file[1] = static_cast<char>(count & 0xFF);
  file[2] = static_cast<char>((count >> 8) & 0xFF);
  return file;
}

// Overwrites the length field of the first record, which follows the 3-byte header, low byte
// first: 18501 is 0x4845 and is stored as 45 48. The residues keep their real number, so the field
// and the data no longer agree.
std::string withFirstLength(std::string file, int length) {
  file[3] = static_cast<char>(length & 0xFF);
  file[4] = static_cast<char>((length >> 8) & 0xFF);
  return file;
}

TEST(Restore, APipeADeviceOrADirectoryIsNotFoundAndNeverWaitedFor) {
  for (const NotRegular kind : EveryNotRegular) {
    TempDir dir;
    NotRegularFile place(kind, dir.path("work.sav"));
    EditorSession session;
    session.setResidues(1, "ACGT");
    const WorkspaceSnapshot before(session);
    session.press({AltR, place.path(), Enter, Esc, Enter});
    EXPECT_EQ(session.editor.state.messageText, "**  FILE NOT FOUND   **") << describe(kind);
    EXPECT_TRUE(sameWorkspace(before, WorkspaceSnapshot(session))) << describe(kind);
    EXPECT_FALSE(place.waited()) << describe(kind);
  }
}

TEST(Restore, ABadFileShowsItsMessageAndLeavesTheWorkspaceExactlyAsItWas) {
  const std::string good = saveFileText({sequenceOf("ACGT", "a"), sequenceOf("GG", "b")});
  const std::string ioError = "I/O error, is the file really a Saved file?     Operation Aborted.";
  // The good file is 3 + (82 + 5) + (82 + 3) = 175 bytes. A count of 22 is refused for the count
  // itself, a count of 3 runs out of file after two records, and a length of 18500 asks for far
  // more residues than there are. The last row lacks only the final byte, and even the whole first
  // record is then not added.
  const BadFile cases[] = {
      {"empty", "", ""},
      {"not a save file", ">seq\r\nACGT\r\n",
       "WARNING: That file's format is not correct! If possible, resave it immediately"},
      {"count cut", "\xFD\x02", ""},
      {"count 0", withCount(good, 0), ioError.c_str()},
      {"count -3", withCount(good, -3), ioError.c_str()},
      {"count 22", withCount(good, 22), "There are too many sequences to restore that file"},
      {"count 3 of 2", withCount(good, 3), ioError.c_str()},
      {"length 0", withFirstLength(good, 0), ioError.c_str()},
      {"length -1", withFirstLength(good, -1), ioError.c_str()},
      {"length 18501", withFirstLength(good, 18501), ioError.c_str()},
      {"length 18500", withFirstLength(good, 18500), ioError.c_str()},
      {"cut in the second record", good.substr(0, good.size() - 1), ioError.c_str()},
  };
  for (const BadFile& c : cases) {
    TempDir dir;
    const std::string path = dir.write("bad.sav", c.bytes);
    // A lone empty sequence would be replaced by a good file: it must survive a bad one,
    // name and all.
    EditorSession lone;
    lone.sequence(1).name = "keep me";
    lone.sequence(1).type = 'P';
    redrawAll(lone.editor, RedrawMode::Reset);
    EditorSession two;
    two.setResidues(2, "ACGT");
    for (EditorSession* session : {&lone, &two}) {
      const WorkspaceSnapshot before(*session);
      // Cleared so that an empty text afterwards proves no message was shown, as the rows "empty"
      // and "count cut" expect.
      session->editor.state.messageText.clear();
      session->press({AltR, path, Enter});
      EXPECT_EQ(session->editor.state.messageText, c.message) << c.what;
      EXPECT_TRUE(sameWorkspace(before, WorkspaceSnapshot(*session))) << c.what;
      EXPECT_TRUE(session->keyboard.empty()) << c.what;
    }
  }
}

TEST(Restore, ANameLengthAboveSixtyFourGivesSixtyFourCharacters) {
  TempDir dir;
  std::string file = saveFileText({sequenceOf("A", std::string(64, 'x'))});
  // Offset 7 is the length byte of the name: 3 header bytes, 2 for the record length and 2 for the
  // residue A with its end marker.
  file[3 + 2 + 2] = static_cast<char>(99);
  EditorSession session;
  session.press({AltR, dir.write("long.sav", file), Enter});
  EXPECT_EQ(session.sequence(1).name, std::string(64, 'x'));
}

// The two flag bytes are taken as they are, so a file saved again keeps them byte for byte.
TEST(Restore, TheFlagsAreTakenAsTheFileHasThem) {
  TempDir dir;
  SequenceRecord record = sequenceOf("ACGT", "flags");
  // Neither value is 0 or 1: a conversion to bool on the way in or out would turn both into 1 and
  // change the last two bytes of the file.
  record.numberingOff = 2;
  record.reversed = 0xFF;
  const std::string file = saveFileText({record});
  EditorSession session;
  session.press({AltR, dir.write("flags.sav", file), Enter});
  EXPECT_EQ(session.sequence(1).numberingOff, 2);
  EXPECT_EQ(session.sequence(1).reversed, 0xFF);
  session.press({AltS, dir.path("again.sav"), Enter});
  EXPECT_EQ(dir.read("again.sav"), file);
}

// Names outside ASCII: the typed codes (é is 0x82) become the file system's UTF-8 name, for
// SAVE, RESTORE, OUTPUT and INPUT alike.
TEST(Restore, NamesOutsideAsciiAreTheFileSystemsNames) {
  TempDir dir;
  EditorSession session;
  session.setResidues(1, "ACGTTGCA");
  const std::string typed = dir.path("r\x82sum\x82");
  session.press({AltS, typed + ".sav", Enter});
  EXPECT_EQ(dir.read("r\xC3\xA9sum\xC3\xA9.sav").size(), 3u + 82 + 9);
  session.press({AltO, typed + ".txt", Enter});
  EXPECT_EQ(dir.read("r\xC3\xA9sum\xC3\xA9.txt"), "ACGTTGCA\r\n");

  EditorSession again;
  again.press({AltR, typed + ".sav", Enter});
  EXPECT_EQ(again.residues(1), "ACGTTGCA");
  // The cursor is on the last sequence and that one is not empty, so INPUT asks where to put the
  // new one; A appends it.
  again.press({AltI, typed + ".txt", Enter, "A"});
  EXPECT_EQ(again.editor.table.count, 2);
  EXPECT_EQ(again.residues(2), "ACGTTGCA");
  EXPECT_EQ(dir.listing(), "r\xC3\xA9sum\xC3\xA9.sav r\xC3\xA9sum\xC3\xA9.txt ");
}

TEST(Restore, BytesAfterTheLastRecordAreIgnored) {
  TempDir dir;
  // The header's count of 1 ends the reading, so what follows the record is not taken for another
  // one.
  const std::string file = saveFileText({sequenceOf("ACGT")}) + "trailing bytes\xFD";
  EditorSession session;
  session.press({AltR, dir.write("tail.sav", file), Enter});
  EXPECT_EQ(session.editor.table.count, 1);
  EXPECT_EQ(session.residues(1), "ACGT");
}

TEST(Restore, TooLittleMemoryLeavesTheWorkspaceAsItWas) {
  TempDir dir;
  const std::string three =
      dir.write("three.sav", saveFileText({sequenceOf("A"), sequenceOf("C"), sequenceOf("G")}));
  const std::string one = dir.write("one.sav", saveFileText({sequenceOf("A")}));
  EditorSession session;
  session.setResidues(1, "TT");
  const WorkspaceSnapshot before(session);
  session.system.memory = RecordSize;  // one record, not two
  session.press({AltR, three, Enter});
  EXPECT_EQ(session.editor.state.messageText, "There's not enough memory to restore that  file.");
  EXPECT_TRUE(sameWorkspace(before, WorkspaceSnapshot(session)));
  // Too little even for one record gives a different message from room for one record but not for
  // the whole file.
  session.system.memory = RecordSize - 1;
  session.press({AltR, one, Enter});
  EXPECT_EQ(session.editor.state.messageText, "NOT enough memory .... ABORTING");
  EXPECT_TRUE(sameWorkspace(before, WorkspaceSnapshot(session)));
}

}  // namespace
}  // namespace koru::test
