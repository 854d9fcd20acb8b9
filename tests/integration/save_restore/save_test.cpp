/*
 * Drives the SAVE command with scripted keys and checks the bytes it writes, its messages and the
 * workspace it leaves. TempDir::listing gives the names in the directory, each followed by a
 * blank, so a leftover partial file fails a test just as a missing one does. The expected bytes
 * are spelled out by hand for one empty sequence and come from saveFileText for other workspaces.
 * Failures are brought on by a small disk figure, a file size limit, a missing directory or a pipe
 * without a reader.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/script_keyboard.h"
#include "savefile/real6.h"
#include "tests/integration/save_restore/workspace_files.h"

namespace koru::test {
namespace {

// Spells the file out by hand, so the test does not lean on saveFileOf: 3 header bytes, 2 of
// length, 1 end marker, 65 of name, 6 + 6 of numbers and 3 of type and flags make 86.
std::string theEightySixByteFile() {
  using namespace std::string_literals;
  // The s suffix here, and the explicit sizes below, keep zero bytes that would otherwise end the
  // string.
  std::string file = "\xFD\x01\x00"s + "\x01\x00"s +
                     "\x01"
                     "\x01 ";                // header, length, end marker, name
  file.append(63, '\0');                     // the unused name bytes
  file.append(6, '\0');                      // runningNumber 0.0
  file += std::string("\x81\0\0\0\0\0", 6);  // startNumber 1.0
  file += std::string("N\0\0", 3);
  return file;
}

TEST(Save, OneEmptySequenceGivesTheEightySixByteFile) {
  for (const Keys& key : {AltS, ShiftF10}) {
    TempDir dir;
    EditorSession session;
    const WorkspaceSnapshot before(session);
    session.press({key, dir.path("empty.sav"), Enter});
    EXPECT_EQ(dir.read("empty.sav"), theEightySixByteFile());
    EXPECT_EQ(dir.listing(), "empty.sav ");
    EXPECT_TRUE(sameWorkspace(before, WorkspaceSnapshot(session)));
  }
}

TEST(Save, TheQuestionAndItsBrightMark) {
  EditorSession session;
  EXPECT_THROW(session.press({AltS, "wor"}), ScriptExhausted);
  const std::string question =
      "SAVE ... What is the name of the saved file?    ....   <RET> to abort";
  EXPECT_EQ(session.row(1), question + std::string(80 - question.size(), ' '));
  EXPECT_EQ(session.row(2).substr(0, 4), ">wor");
  const Console& console = session.editor.console;
  // Column 1 of row 2 is the > mark, column 2 the first typed letter. Bit 0x08 is the bright bit
  // of a text-mode attribute, so the mark is bright and the letter is not.
  EXPECT_TRUE(console.cell(1, 2).attribute & 0x08);
  EXPECT_FALSE(console.cell(2, 2).attribute & 0x08);
}

TEST(Save, AnEmptyNameSavesNothing) {
  TempDir dir;
  EditorSession session;
  session.setResidues(1, "ACGT");
  const WorkspaceSnapshot before(session);
  session.press({AltS, Enter});
  EXPECT_EQ(dir.listing(), "");
  EXPECT_TRUE(sameWorkspace(before, WorkspaceSnapshot(session)));
}

TEST(Save, EveryFieldIsWritten) {
  TempDir dir;
  EditorSession session;
  session.setResidues(1, "AC-G T");
  session.setResidues(2, "MKV");
  SequenceRecord& second = session.sequence(2);
  second.name = "kinase";
  second.type = 'P';
  second.startNumber = roundToReal6(-12.5);
  second.runningNumber = roundToReal6(0.1);
  second.numberingOff = true;
  second.reversed = true;
  session.press({AltS, dir.path("two.sav"), Enter});
  EXPECT_EQ(dir.read("two.sav"), saveFileText({session.sequence(1), session.sequence(2)}));
  const std::string file = dir.read("two.sav");
  // Checked apart from saveFileText: 6 residues and 3, each with an end marker, are 7 and 4 bytes,
  // and 82 more go with each record. The dash and the blank are stored as residues.
  ASSERT_EQ(file.size(), 3u + 82 + 7 + 82 + 4);
  EXPECT_EQ(file.substr(file.size() - 3), "P\x01\x01");
}

TEST(Save, NotEnoughDiskSpaceWritesNothing) {
  TempDir dir;
  EditorSession session;
  session.system.disk = 86;  // no more than the file needs
  session.press({AltS, dir.path("empty.sav"), Enter});
  EXPECT_EQ(session.editor.state.messageText, "There is not enough disk space .....SAVE ABORTED");
  EXPECT_EQ(dir.listing(), "");
  // The free space must be greater than the file, not just equal to it: 86 is refused and 87 is
  // enough.
  session.system.disk = 87;
  session.press({AltS, dir.path("empty.sav"), Enter});
  EXPECT_EQ(dir.listing(), "empty.sav ");
}

TEST(Save, TwentyOneFullSequencesNeedTheirWholeSize) {
  TempDir dir;
  EditorSession session;
  std::string residues;
  for (int i = 0; i < MaxLength; ++i) residues.push_back("ACGT"[i % 4]);
  for (int slot = 1; slot <= MaxSequences; ++slot) session.setResidues(slot, residues);
  // The file takes 3 + 21 * (82 + 18001) = 379746 bytes, where 18001 is 18000 residues and the end
  // marker. Equal space is again too little.
  session.system.disk = 379746;
  session.press({AltS, dir.path("full.sav"), Enter});
  EXPECT_EQ(session.editor.state.messageText, "There is not enough disk space .....SAVE ABORTED");
  EXPECT_EQ(dir.listing(), "");
  session.system.disk = 379747;
  session.press({AltS, dir.path("full.sav"), Enter});
  EXPECT_EQ(dir.read("full.sav").size(), 379746u);
}

TEST(Save, AnExistingFileIsOverwrittenOnlyAfterY) {
  struct Case {
    Keys answer;
    bool overwritten;
  };
  // Of these answers only Y and y overwrite; Enter and F10 count as no. F10 sends two bytes, and
  // the empty keyboard checked below shows that the second is not left over as a command.
  for (const Case& c :
       {Case{"Y", true}, Case{"y", true}, Case{"N", false}, Case{Enter, false}, Case{F10, false}}) {
    TempDir dir;
    const std::string path = dir.write("work.sav", "old file");
    EditorSession session;
    session.setResidues(1, "ACGT");
    // Esc ends the message that the file exists; then the answer.
    session.press({AltS, path, Enter, Esc, c.answer});
    EXPECT_EQ(session.editor.state.messageText, "**  THE  FILE ALREADY EXISTS  **");
    EXPECT_EQ(dir.read("work.sav"),
              c.overwritten ? saveFileText({session.sequence(1)}) : "old file")
        << c.answer.bytes;
    EXPECT_EQ(dir.listing(), "work.sav ");
    EXPECT_TRUE(session.keyboard.empty());
  }
}

TEST(Save, WhatAKilledSaveLeftBesideTheFileGoes) {
  TempDir dir;
  const std::string left = ".work.sav.new-0";  // no writer holds it
  dir.write(left, "half a file");
  EditorSession session;
  session.setResidues(1, "ACGT");
  session.press({AltS, dir.path("work.sav"), Enter});
  EXPECT_EQ(dir.read("work.sav"), saveFileText({session.sequence(1)}));
  EXPECT_EQ(dir.listing(), "work.sav ");
}

TEST(Save, TheOverwriteQuestion) {
  TempDir dir;
  const std::string path = dir.write("work.sav", "old file");
  EditorSession session;
  EXPECT_THROW(session.press({AltS, path, Enter, Esc}), ScriptExhausted);
  EXPECT_EQ(session.row(1).substr(0, 29), "Do you want to overwrite it? ");
  EXPECT_EQ(session.row(2).substr(0, 2), "> ");
  EXPECT_TRUE(session.editor.console.cell(1, 2).attribute & 0x08);
}

TEST(Save, AFileThatCannotBeCreated) {
  TempDir dir;
  EditorSession session;
  session.press({AltS, dir.path("no/such/dir/work.sav"), Enter});
  EXPECT_EQ(session.editor.state.messageText, "**   I/O ERROR   **");
  session.editor.state.messageText.clear();
  // A directory in the file's place fails at once, without the overwrite question that an existing
  // file brings; a question here would find no key and throw.
  std::filesystem::create_directory(dir.path("folder"));
  session.press({AltS, dir.path("folder"), Enter});
  EXPECT_EQ(session.editor.state.messageText, "**   I/O ERROR   **");
  EXPECT_EQ(dir.listing(), "folder ");
}

TEST(Save, AWriteThatFailsKeepsTheOldFileAndLeavesNothingBehind) {
  TempDir dir;
  const std::string path = dir.write("work.sav", "old file");
  EditorSession session;
  std::string residues(5000, 'A');
  session.setResidues(1, residues);
  const WorkspaceSnapshot before(session);
  {
    // The file needs 3 + 82 + 5001 = 5086 bytes, so writing breaks off part way. The limit lasts
    // only for this block and is gone before the old file is checked.
    FileSizeLimit limit(1000);
    session.press({AltS, path, Enter, Esc, "Y"});
  }
  EXPECT_EQ(session.editor.state.messageText,
            "**  I/O  ERROR ON WRITE TO SAVE FILE ... save aborted  **");
  EXPECT_EQ(dir.read("work.sav"), "old file");
  EXPECT_EQ(dir.listing(), "work.sav ");
  EXPECT_TRUE(sameWorkspace(before, WorkspaceSnapshot(session)));

  // A new file that fails is not left half written either.
  {
    FileSizeLimit limit(1000);
    session.press({AltS, dir.path("new.sav"), Enter});
  }
  EXPECT_EQ(dir.listing(), "work.sav ");
}

TEST(Save, APipeWithoutAReaderIsAnIOErrorNotAWait) {
  TempDir dir;
  const std::string pipe = dir.path("pipe");
  // Opening a pipe for writing normally waits for a reader, and none comes here; a SAVE that
  // waited would hang the test instead of failing it.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  EditorSession session;
  session.press({AltS, pipe, Enter, Esc, "Y"});
  EXPECT_EQ(session.editor.state.messageText, "**   I/O ERROR   **");
}

// A session of larger limits holds workspaces that no save file, and no converter, takes: SAVE
// writes nothing of them, asks no name, and says how to keep them.
TEST(Save, AWorkspaceNoSaveFileHoldsIsRefused) {
  struct Case {
    int sequences;
    std::size_t length;
    bool saved;
  };
  // One sequence too many, one residue too many, and both limits met exactly. The lengths leave
  // out the end marker.
  const std::vector<Case> cases = {
      {22, 10, false},
      {1, 18001, false},
      {21, 18000, true},
  };
  for (const Case& c : cases) {
    for (const Keys& key : {AltS, ShiftF10}) {
      TempDir dir;
      // The session's own limits lie above those of a save file, or the first two cases could not
      // be set up.
      EditorSession session({"e"}, true, WorkspaceLimits{.sequences = 100, .length = 30000});
      for (int slot = 1; slot <= c.sequences; ++slot)
        session.setResidues(slot, std::string(c.length, 'A'));
      const WorkspaceSnapshot before(session);
      if (c.saved) {
        session.press({key, dir.path("work.sav"), Enter});
        EXPECT_EQ(dir.listing(), "work.sav ") << c.sequences;
        continue;
      }
      session.press({key});  // no question is asked: the script holds no answer
      EXPECT_EQ(session.editor.state.messageText,
                "Too big to save (21 sequences of 18,000); WRITE ALIGNMENT (Alt-X) keeps it all.");
      EXPECT_EQ(dir.listing(), "") << c.sequences;
      EXPECT_TRUE(sameWorkspace(before, WorkspaceSnapshot(session))) << c.sequences;
    }
  }
}

}  // namespace
}  // namespace koru::test
