// INPUT of an alignment file: every record a named sequence, placed as one sequence would be.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/startup.h"
#include "tests/integration/alignment_files/alignment_files.h"
#include "tests/integration/save_restore/workspace_files.h"
#include "tests/support/temp_dir.h"

namespace koru::test {
namespace {

// The first name holds a space, which must survive, and the '-' comes back from the workspace as a
// space.
const NamedResidues TwoRecords = {{"x1 first", "AC-G"}, {"x2", "TTT"}};

// Sequences A, C, G named after their residues, with the cursor on sequence `current`.
void threeSequences(EditorSession& session, int current) {
  session.setResidues(1, "A");
  session.setResidues(2, "C");
  session.setResidues(3, "G");
  for (int slot = 1; slot <= 3; ++slot) session.sequence(slot).name = session.residues(slot);
  for (int s = 1; s < current; ++s) session.press({Down});
  // A failed ASSERT leaves only this helper; the calling test goes on.
  ASSERT_EQ(session.editor.state.currentSequence, current);
}

TEST(InputAlignment, EveryRecordReplacesTheLoneEmptySequenceWithoutAQuestion) {
  TempDir dir;
  EditorSession session;
  // No answer is queued after Enter: a question here would find no key.
  session.press({AltI, dir.write("two.fasta", fastaText(TwoRecords)), Enter});
  EXPECT_EQ(workspaceOf(session), (NamedResidues{{"x1 first", "AC G"}, {"x2", "TTT"}}));
  EXPECT_EQ(session.editor.state.currentSequence, 1);
  // Two sequences make groups of 3 rows, and the 22 group rows of a 25-row screen hold 7 of them.
  EXPECT_EQ(session.editor.state.layout.linesPerScreen, 7);
  // substr counts from 0, so this is columns 17 to 20: the residues of x2 and the byte 1 drawn
  // right after them.
  EXPECT_EQ(session.row(4).substr(16, 4), "TTT\x01");
  EXPECT_FALSE(session.editor.state.inputCancelled);
  EXPECT_TRUE(session.keyboard.empty());
}

TEST(InputAlignment, TheRecordsArePlacedTogetherByOneInsertOrAppend) {
  // `answer` holds the keys typed after the file name, `names` the expected names in slot order.
  // newCurrent is the slot of the first new record, or the old slot 3 when the placement is
  // cancelled.
  struct Case {
    int current;
    std::vector<Keys> answer;
    std::string names;
    int newCurrent;
  };
  const std::vector<Case> cases = {
      {3, {"I"}, "A C x1 first x2 G", 3},
      {3, {"a"}, "A C G x1 first x2", 4},
      {3, {Esc}, "A C G", 3},
      {3, {F10}, "A C G", 3},           // both bytes taken: no QUIT question follows
      {2, {}, "A x1 first x2 C G", 2},  // not the last sequence: in front of it, no question
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.names);
    TempDir dir;
    EditorSession session;
    threeSequences(session, c.current);
    session.queue({AltI, dir.write("two.fasta", fastaText(TwoRecords)), Enter});
    // The number of answers differs by case, so they are queued one by one; the press below adds
    // no key of its own.
    for (const Keys& key : c.answer) session.queue({key});
    session.press({});
    std::string names;
    for (const auto& [name, residues] : workspaceOf(session))
      names += (names.empty() ? "" : " ") + name;
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(session.editor.state.currentSequence, c.newCurrent);
    // The names stay "A C G" only where the question was cancelled, so this one comparison covers
    // both outcomes.
    EXPECT_EQ(session.editor.state.inputCancelled, c.names == "A C G");
    EXPECT_TRUE(session.keyboard.empty());
    EXPECT_FALSE(session.editor.state.quitRequested);
  }
}

// The blocks of a name are joined and gaps become spaces, even at the end: seq2 is "ACGGT-" and
// "T-", which gives "ACGGT T " with its last space kept.
TEST(InputAlignment, AClustalFileIsReadWithItsNamesAndWithoutItsConservationLines) {
  TempDir dir;
  const std::string clustal =
      "CLUSTAL W (1.83) multiple sequence alignment\n\n"
      "seq1      AC-GTA\n"
      "seq2      ACGGT-\n"
      "          ** ** \n\n"
      "seq1      TT\n"
      "seq2      T-\n"
      "          * \n";
  EditorSession session;
  threeSequences(session, 3);
  session.press({AltI, dir.write("two.aln", clustal), Enter, "A"});
  EXPECT_EQ(workspaceOf(session),
            (NamedResidues{
                {"A", "A"}, {"C", "C"}, {"G", "G"}, {"seq1", "AC GTATT"}, {"seq2", "ACGGT T "}}));
  EXPECT_EQ(session.editor.state.currentSequence, 4);
  EXPECT_EQ(session.editor.state.messageText, "");
}

TEST(InputAlignment, WhatDoesNotFitBesideTheSequencesIsLeftOutWithALine) {
  TempDir dir;
  EditorSession session;
  // The cursor is not on the last sequence, so the records go in front of C without a question.
  // The 3 sequences present leave room for 18 of the 20 in a table of 21: s1 to s18 take slots 2
  // to 19, and C moves to 20.
  threeSequences(session, 2);
  const std::string file = dir.write("twenty.fasta", fastaText(manyRecords(20)));
  session.press({AltI, file, Enter});
  EXPECT_EQ(session.editor.table.count, 21);
  EXPECT_EQ(session.sequence(2).name, "s1");
  EXPECT_EQ(session.sequence(19).name, "s18");
  EXPECT_EQ(session.sequence(20).name, "C");
  EXPECT_EQ(session.editor.state.messageText,
            "twenty.fasta holds 20 sequences; sequences 19 to 20 were not read");
  ASSERT_EQ(session.editor.partialImports.size(), 1u);
  EXPECT_EQ(session.editor.partialImports[0].lost, "sequences 19 to 20");
  // Shown over the new screen until the next key, however long that takes; the key is carried out.
  const std::string line = session.editor.state.messageText;
  EXPECT_EQ(session.row(25).substr(0, line.size()), line);
  // A minute on the script clock shows that no timeout takes the line away.
  session.clock.delay(60000);
  EXPECT_EQ(session.row(25).substr(0, line.size()), line);
  // One key does both: the status line returns and the cursor moves from sequence 2 to 3.
  session.press({Down});
  EXPECT_EQ(session.row(25).substr(0, 8), " INSERT ");
  EXPECT_EQ(session.editor.state.currentSequence, 3);
}

TEST(InputAlignment, MemoryForFewerRecordsReadsFewer) {
  TempDir dir;
  EditorSession session;
  // The table has room for all five records, so memory for three is the limit that counts here.
  session.system.memory = RecordSize * 3;
  session.press({AltI, dir.write("five.fasta", fastaText(manyRecords(5))), Enter});
  EXPECT_EQ(session.editor.table.count, 3);
  EXPECT_EQ(session.editor.state.messageText,
            "five.fasta holds 5 sequences; sequences 4 to 5 were not read");
}

TEST(InputAlignment, ResiduesBeyond18000AreLeftOutWithALine) {
  TempDir dir;
  EditorSession session;
  session.press(
      {AltI, dir.write("long.fa", fastaText({{"long", std::string(18500, 'G')}})), Enter});
  EXPECT_EQ(session.residues(1), std::string(18000, 'G'));
  // 500 of the 18,500 residues are dropped; the length is one more than the 18,000 kept because it
  // counts the end marker.
  EXPECT_EQ(session.sequence(1).length, 18001);
  EXPECT_EQ(session.editor.state.messageText,
            "long.fa: residues after 18,000 in 1 sequence were not read");
}

TEST(InputAlignment, DamagedFileOrDeclinedPlacementChangesNothing) {
  TempDir dir;
  struct Case {
    std::string file;
    std::vector<Keys> answer;
    std::string message;
  };
  const std::vector<Case> cases = {
      {dir.write("junk.fasta", ">x\nAC\x7fGT\n"),
       {},
       "junk.fasta: the file holds bytes that are not text"},
      {dir.write("ok.fasta", fastaText(TwoRecords)), {"x"}, ""},
  };
  for (const Case& c : cases) {
    EditorSession session;
    threeSequences(session, 3);
    // Emptied so that a message left by the setup cannot pass for one from INPUT.
    session.editor.state.messageText.clear();
    const WorkspaceSnapshot before(session);
    session.queue({AltI, c.file, Enter});
    for (const Keys& key : c.answer) session.queue({key});
    session.press({});
    EXPECT_TRUE(sameWorkspace(before, WorkspaceSnapshot(session))) << c.file;
    EXPECT_EQ(session.editor.state.messageText, c.message);
    EXPECT_TRUE(session.editor.state.inputCancelled);
    EXPECT_TRUE(session.editor.partialImports.empty());
  }
}

// Files the readers once read wrong without a word.
TEST(InputAlignment, FilesOnceMisreadAreReadAsTheyStand) {
  // The limit counts characters and not UTF-8 bytes, of which there are 66 here. With the digit
  // added below, both names have 65 characters and are cut to the same 64, so the second gets "_2"
  // in place of its last two: 62 + 2 = 64.
  const std::string common = std::string(62, 'n') + "\xC3\xA9\xC3\xA9";  // 64 characters
  struct Case {
    std::string fileName;
    std::string text;
    NamedResidues workspace;
    std::string message;
  };
  // In the first file each record runs over several lines: 4 + 6 + 2 residues make the 12 its
  // header announces, with the space inside a line dropped. The second ends its lines with a bare
  // carriage return. In the fourth, N is declared as missing data and still stays N.
  const std::vector<Case> cases = {
      {"seq.phy",
       "2 12\nseqA      ACGT\nTTGG CA\nGG\nseqB      ACGA\nTTGC CC\nGA\n",
       {{"seqA", "ACGTTTGGCAGG"}, {"seqB", "ACGATTGCCCGA"}},
       ""},
      {"mac.fasta", ">seqA\rACGT\r>seqB\rAC-T\r", {{"seqA", "ACGT"}, {"seqB", "AC T"}}, ""},
      {"kinase.pir", ">P1;seqA\nkinase fragment\nMKV-LLA*\n", {{"seqA", "MKV LLA"}}, ""},
      {"missing.nex",
       "#NEXUS\nbegin data;\ndimensions ntax=1 nchar=10;\nformat missing=N gap=-;\nmatrix\n"
       "seqA ACGTNN-CGT\n;\nend;\n",
       {{"seqA", "ACGTNN CGT"}},
       ""},
      {"names.fasta",
       ">caf\xC3\xA9\nAC=T\n>" + common + "1\nACGA\n>" + common + "2\nACGG\n",
       {{"caf\x82", "AC=T"},
        {std::string(62, 'n') + "\x82\x82", "ACGA"},
        {std::string(62, 'n') + "_2", "ACGG"}},
       "names.fasta: 2 names were cut to 64 characters; '=' is a gap here (1 sequence)"},
      {"russian.fasta",
       ">\xD0\xB6uk\nACGT\n",
       {{"?uk", "ACGT"}},
       "russian.fasta: 1 name shows '?' for characters the screen lacks"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fileName);
    TempDir dir;
    EditorSession session;
    session.press({AltI, dir.write(c.fileName, c.text), Enter});
    EXPECT_EQ(workspaceOf(session), c.workspace);
    EXPECT_EQ(session.editor.state.messageText, c.message);
  }
}

// A file in none of the formats is one sequence of its typeable characters, as ever.
TEST(InputAlignment, AFileInNoFormatIsReadAsPlainText) {
  // The '>' does not open the file, so it starts no record: the line ends are dropped, the rest is
  // joined into one sequence, and the name stays a single space.
  TempDir dir;
  EditorSession session;
  session.press({AltI, dir.write("plain.txt", "ACGT acgt\r\n>not first\r\n"), Enter});
  EXPECT_EQ(workspaceOf(session), (NamedResidues{{" ", "ACGT acgt>not first"}}));
}

// A session of larger limits takes a file whole, as INPUT and as the start file: every record and
// every residue, however few save-file records memory would hold.
TEST(InputAlignment, LargerLimitsTakeTheWholeFile) {
  TempDir dir;
  // 30 records of 20,000 residues exceed both default limits, 21 sequences and 18,000 residues,
  // but fit the larger ones below.
  const NamedResidues records = manyRecords(30, 20000);
  const std::string file = dir.write("thirty.fasta", fastaText(records));
  constexpr WorkspaceLimits Large{.sequences = 100, .length = 30000};
  for (const bool byInput : {true, false}) {
    EditorSession session(
        byInput ? std::vector<std::string>{"e"} : std::vector<std::string>{"e", file}, false,
        Large);
    // Room for only 10 save-file records, set before startEditor because the start file is read
    // there.
    session.system.memory = RecordSize * 10;
    ASSERT_TRUE(startEditor(session.editor, "koru"));
    if (byInput) session.press({AltI, file, Enter});
    // Compared inside EXPECT_TRUE so that a failure prints byInput and not 600,000 residues.
    EXPECT_TRUE(workspaceOf(session) == records) << byInput;
    EXPECT_EQ(session.editor.table.count, 30) << byInput;
    EXPECT_EQ(session.editor.state.messageText, "") << byInput;
  }
}
}  // namespace
}  // namespace koru::test
