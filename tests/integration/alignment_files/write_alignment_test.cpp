// WRITE ALIGNMENT (Alt-X): every sequence of the workspace into a file of an alignment format.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "alignment/alignment.h"
#include "alignment/sequence_records.h"
#include "tests/integration/alignment_files/alignment_files.h"
#include "tests/integration/save_restore/workspace_files.h"
#include "tests/support/temp_dir.h"

namespace koru::test {
namespace {

// Plays the Alt-X dialogue with scripted keys and checks the questions on rows 1 and 2, the files
// written and the state left behind. The dialogue takes a name or keeps the offered alignmentFile,
// asks for a format if the extension does not give one, and asks again before writing over a file
// that was only partly read or is not the offered one. A script that ends at a question throws
// ScriptExhausted, which leaves that question on the screen to be examined. Written files are
// mostly read back with the program's own reader, so the tests compare names and residues instead
// of layouts.
const Keys AltX = Keys::extended(45);
const std::string Offer =
    " ENTER NEW NAME         or   <RET> to keep        or   <SPACE><RET>   to abort";

// The records of an alignment file, gaps as '-'.
NamedResidues readBack(const std::string& bytes) {
  const alignment::ReadResult result = alignment::readAlignment(bytes);
  // EXPECT and not ASSERT, because ASSERT returns without a value and so can't be used in a
  // function that returns one. The caller's comparison still runs after a failure here.
  EXPECT_TRUE(result.ok) << result.error;
  NamedResidues records;
  for (const alignment::Record& record : result.records)
    records.push_back({record.name, record.residues});
  return records;
}

std::string trimmed(std::string row) {
  // For a row of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole row is
  // erased as wanted.
  row.erase(row.find_last_not_of(' ') + 1);
  return row;
}

// "AC GT" named "first one", and every other gap with the segment marker in "second".
void typeTwoSequences(EditorSession& session) {
  session.setResidues(1, "AC GT");
  session.setResidues(2, "A=C.G-\xDE");
  session.sequence(1).name = "first one";
  session.sequence(2).name = "second";
}

// Each gap becomes one dash and no column is dropped: the seven characters "A=C.G-\xDE" give the
// seven of "A-C-G--". The lengths 5 and 7 stay unequal, which FASTA allows.
const NamedResidues TwoWritten = {{"first one", "AC-GT"}, {"second", "A-C-G--"}};

// A name typed in the editor is codes of the screen; the file has it in UTF-8.
TEST(WriteAlignment, NamesAreWrittenInUtf8) {
  TempDir dir;
  EditorSession session;
  session.setResidues(1, "ACGT");
  // 0x82 is é in the PC's code page 437; as U+00E9 it takes the two bytes C3 A9 in UTF-8.
  session.sequence(1).name = "caf\x82";
  session.press({AltX, dir.path("out.fasta"), Enter});
  EXPECT_EQ(dir.read("out.fasta"), ">caf\xC3\xA9\nACGT\n");
}

TEST(WriteAlignment, WithoutAFileToOfferItAsksForOne) {
  EditorSession session;
  typeTwoSequences(session);
  // The keys run out while the question waits for a name, so the throw is the expected end and the
  // rows below show the open question.
  EXPECT_THROW(session.press({AltX}), ScriptExhausted);
  EXPECT_EQ(trimmed(session.row(1)),
            "WRITE ALIGNMENT ... What is the name of the file?    ....   <RET> to abort");
  EXPECT_EQ(trimmed(session.row(2)), ">");
}

TEST(WriteAlignment, WritesEveryGapAsADashAndOffersThatFileNextTime) {
  TempDir dir;
  EditorSession session;
  typeTwoSequences(session);
  // Gaps are turned into dashes only in the file; the snapshot proves that the workspace keeps its
  // own gap characters.
  const WorkspaceSnapshot before(session);
  session.press({AltX, dir.path("out.fasta"), Enter});
  EXPECT_EQ(readBack(dir.read("out.fasta")), TwoWritten);
  // The listing also shows that no temporary file is left beside the result.
  EXPECT_EQ(dir.listing(), "out.fasta ");
  EXPECT_TRUE(sameWorkspace(before, WorkspaceSnapshot(session)));
  EXPECT_EQ(session.editor.alignmentFile, dir.path("out.fasta"));

  EXPECT_THROW(session.press({AltX}), ScriptExhausted);
  EXPECT_EQ(trimmed(session.row(1)), "WRITE ALIGNMENT: file = " + dir.path("out.fasta"));
  EXPECT_EQ(session.row(2).substr(0, Offer.size()), Offer);
}

TEST(WriteAlignment, ALongOfferShowsTheEndOfItsPathWithinTheRow) {
  EditorSession session;
  typeTwoSequences(session);
  // The path has 81 characters. The heading takes 24 of the row's 80 and "..." another 3, so the
  // last 53 are shown: 43 d's and the ten of "/aln.fasta".
  session.editor.alignmentFile = "/" + std::string(70, 'd') + "/aln.fasta";
  EXPECT_THROW(session.press({AltX}), ScriptExhausted);
  EXPECT_EQ(session.row(1), "WRITE ALIGNMENT: file = ..." + std::string(43, 'd') + "/aln.fasta");
  EXPECT_EQ(session.row(2).substr(0, Offer.size()), Offer);
}

TEST(WriteAlignment, TheOfferIsKeptWithReturnReplacedByANameAndBlankReturnGivesUp) {
  TempDir dir;
  const std::string file = dir.write("aln.fasta", fastaText({{"one", "AC-GT"}}));
  EditorSession session({"e", file});
  session.press({CtrlJ, "TT"});
  // A blank in place of a name gives up, so the file still lacks the TT just typed.
  session.press({AltX, " ", Enter});
  EXPECT_EQ(readBack(dir.read("aln.fasta")), (NamedResidues{{"one", "AC-GT"}}));
  session.press({AltX, Enter});  // the file it was started with, written over without a question
  EXPECT_EQ(readBack(dir.read("aln.fasta")), (NamedResidues{{"one", "AC-GTTT"}}));
  // A typed name replaces the offer, and once written it is the next offer; aln.fasta stays as it
  // was.
  session.press({AltX, dir.path("copy.fa"), Enter});
  EXPECT_EQ(readBack(dir.read("copy.fa")), (NamedResidues{{"one", "AC-GTTT"}}));
  EXPECT_EQ(session.editor.alignmentFile, dir.path("copy.fa"));
  EXPECT_EQ(dir.listing(), "aln.fasta copy.fa ");
}

TEST(WriteAlignment, ANameWithoutAKnownExtensionAsksForTheFormat) {
  TempDir dir;
  {
    EditorSession session;
    typeTwoSequences(session);
    EXPECT_THROW(session.press({AltX, dir.path("out.txt"), Enter}), ScriptExhausted);
    EXPECT_EQ(trimmed(session.row(1)),
              "Which format?  F FASTA  C Clustal  P PHYLIP  S Stockholm  N NEXUS  M MSF");
  }
  {
    // The first session ended in the middle of its question, so the answer is tried in a new one.
    EditorSession session;
    typeTwoSequences(session);
    // The answer is accepted in lower case too.
    session.press({AltX, dir.path("out.txt"), Enter, "f"});
    EXPECT_EQ(readBack(dir.read("out.txt")), TwoWritten);
    // F10 at this question only leaves the dialogue: no file "none" appears, and the editor is not
    // asked to quit.
    session.press({AltX, dir.path("none"), Enter, F10});  // no format: nothing written
    EXPECT_EQ(dir.listing(), "out.txt ");
    EXPECT_FALSE(session.editor.state.quitRequested);
  }
}

// Each key of the question gives its format: what is written reads back in that format, every
// name and residue kept (the formats of equal lengths pad the shorter one with gaps).
TEST(WriteAlignment, EachFormatOfTheQuestionWritesWhatReadsBack) {
  const std::vector<std::pair<std::string, alignment::Format>> answers = {
      {"F", alignment::Format::Fasta},  {"C", alignment::Format::Clustal},
      {"P", alignment::Format::Phylip}, {"S", alignment::Format::Stockholm},
      {"N", alignment::Format::Nexus},  {"M", alignment::Format::Msf},
  };
  for (const auto& [key, format] : answers) {
    // A new directory for each format keeps "out" from existing already, which would bring up the
    // overwrite question and take the key meant for the format.
    TempDir dir;
    EditorSession session;
    session.setResidues(1, "AC GTA");
    session.setResidues(2, "A=C.G-\xDE");
    session.sequence(1).name = "first";
    session.sequence(2).name = "second";
    session.press({AltX, dir.path("out"), Enter, key});
    const alignment::ReadResult result = alignment::readAlignment(dir.read("out"));
    ASSERT_TRUE(result.ok) << key << ": " << result.error;
    EXPECT_EQ(result.format, format) << key;
    ASSERT_EQ(result.records.size(), 2u) << key;
    EXPECT_EQ(result.records[0].name, "first") << key;
    EXPECT_EQ(result.records[1].name, "second") << key;
    // Only the first six characters are compared, because formats of equal lengths pad this
    // sequence to the seven of the second. The second is the longest and can be compared whole.
    EXPECT_EQ(result.records[0].residues.substr(0, 6), "AC-GTA") << key;
    EXPECT_EQ(result.records[1].residues, "A-C-G--") << key;
  }
}

TEST(WriteAlignment, AFilePartlyImportedIsWrittenOverOnlyAfterAQuestionNamingTheLoss) {
  TempDir dir;
  const std::string original = fastaText(manyRecords(57));
  const std::string file = dir.write("big.fasta", original);
  {
    EditorSession session({"e", file});
    EXPECT_THROW(session.press({AltX, Enter}), ScriptExhausted);
    EXPECT_EQ(trimmed(session.row(1)),
              "big.fasta holds sequences 22 to 57 not read here; write over it?  Y writes");
  }
  {
    NamedResidues both = manyRecords(22);
    both[0].second = std::string(18001, 'C');
    // With this loss the wording used above would take 99 columns, more than the row's 80, so the
    // question appears in its shorter form without the file's name.
    EditorSession session({"e", dir.write("both.fasta", fastaText(both))});
    EXPECT_THROW(session.press({AltX, Enter}), ScriptExhausted);
    EXPECT_EQ(trimmed(session.row(1)),
              "Overwrite? sequence 22 and residues after 18,000 in 1 were not read.  Y writes");
  }
  EditorSession session({"e", file});
  // Anything but Y counts as no, Return included, so a second Return pressed out of habit can't
  // destroy the sequences that were not read.
  for (const Keys& answer : {Keys("n"), Keys(Enter), F10}) {
    session.press({AltX, Enter, answer});
    EXPECT_EQ(dir.read("big.fasta"), original);
  }
  // The path is spelled differently but leads to the same file, so comparing the path strings
  // alone would miss the loss.
  session.press({AltX, dir.path("./big.fasta"), Enter, "n"});  // the same file by another name
  EXPECT_EQ(dir.read("big.fasta"), original);
  // Consent makes the loss final: of the 57 sequences 21 remain. The entry in partialImports has
  // to go with it, or the next write would ask about sequences the file no longer holds.
  session.press({AltX, Enter, "y"});
  EXPECT_EQ(readBack(dir.read("big.fasta")).size(), 21u);
  EXPECT_TRUE(session.editor.partialImports.empty());
  session.press({"A", AltX, Enter});  // the file is now what the workspace holds: no question
  EXPECT_EQ(readBack(dir.read("big.fasta"))[0].second, "A" + std::string(8, 'C'));
}

TEST(WriteAlignment, AnotherFileThatExistsIsWrittenOverOnlyAfterTheSaveQuestion) {
  TempDir dir;
  const std::string other = dir.write("other.fasta", ">keep\nAAAA\n");
  EditorSession session;
  typeTwoSequences(session);
  session.press({AltX, other, Enter, Esc, "n"});  // Esc ends the message
  // After the refusal the earlier notice is still the last message.
  EXPECT_EQ(session.editor.state.messageText, "**  THE  FILE ALREADY EXISTS  **");
  EXPECT_EQ(dir.read("other.fasta"), ">keep\nAAAA\n");
  session.press({AltX, other, Enter, Esc, "y"});
  EXPECT_EQ(readBack(dir.read("other.fasta")), TwoWritten);
}

TEST(WriteAlignment, FailuresSayWhatWentWrongAndChangeNothing) {
  TempDir dir;
  std::filesystem::create_directory(dir.path("sub.fasta"));
  struct Case {
    std::vector<Keys> keys;
    std::string message;
    bool typed = true;  // a workspace of two sequences, or the lone empty one
    std::uint64_t disk = std::uint64_t{1} << 40;
  };
  // The name /dev/full has no known extension and the device exists, so its keys answer the format
  // question, end the notice and agree to overwrite before the write itself fails, as writes to
  // that device do. The disk case leaves room for only 20 bytes; the last case starts from the
  // empty workspace.
  const std::vector<Case> cases = {
      {{AltX, dir.path("sub.fasta"), Enter}, "sub.fasta is a directory; nothing was written"},
      {{AltX, dir.path("none/x.fasta"), Enter},
       "x.fasta cannot be written: No such file or directory; nothing was written"},
      {{AltX, "/dev/full", Enter, "F", Esc, "Y"},
       "full: I/O error on write; the file is as it was"},
      {{AltX, dir.path("x.fasta"), Enter},
       "There is not enough disk space .....WRITE ALIGNMENT ABORTED",
       true,
       20},
      {{AltX}, "There's nothing to write.", false},
  };
  for (const Case& c : cases) {
    EditorSession session;
    if (c.typed) typeTwoSequences(session);
    session.system.disk = c.disk;
    const WorkspaceSnapshot before(session);
    // All keys are queued first, and press with an empty list then runs them.
    for (const Keys& key : c.keys) session.queue({key});
    session.press({});
    EXPECT_EQ(session.editor.state.messageText, c.message);
    EXPECT_TRUE(sameWorkspace(before, WorkspaceSnapshot(session))) << c.message;
    // A name whose write failed must not become the next offer.
    EXPECT_EQ(session.editor.alignmentFile, "") << c.message;
    // Neither a half-written x.fasta nor a temporary file may remain.
    EXPECT_EQ(dir.listing(), "sub.fasta ") << c.message;
  }
}

// The changes the writer reports for the workspace in `format`.
std::vector<std::string> writerChanges(const EditorSession& session, alignment::Format format) {
  // Asking the writer directly gives the expected changes, so the tests below don't repeat its
  // wording and check only how the editor reports it.
  std::vector<alignment::Record> records;
  for (int slot = 1; slot <= session.editor.table.count; ++slot)
    records.push_back(alignment::exportRecord(session.editor.table[slot]));
  return alignment::writeAlignment(format, records).changes;
}

TEST(WriteAlignment, WhatTheFormatChangedIsSaidInOneLine) {
  TempDir dir;
  EditorSession session;
  typeTwoSequences(session);
  // The control character in the name is the single change FASTA makes here, and a single change
  // is shown as it is, cut to 80 characters.
  session.sequence(1).name = "\x01one";
  session.press({AltX, dir.path("out.fa"), Enter});
  std::vector<std::string> changes = writerChanges(session, alignment::Format::Fasta);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(session.editor.state.messageText, changes[0].substr(0, 80));

  session.sequence(1).name = "first one";
  session.press({AltX, dir.path("out.aln"), Enter});
  changes = writerChanges(session, alignment::Format::Clustal);
  ASSERT_GE(changes.size(), 2u);
  // From two changes on, the line gives their number and quotes only the first.
  const std::string line = std::to_string(changes.size()) + " changes, the first: " + changes[0];
  EXPECT_EQ(session.editor.state.messageText, line.substr(0, 80));
  EXPECT_EQ(readBack(dir.read("out.aln"))[0].first, "first");

  session.sequence(1).name = "first";
  // This session wrote out.fa itself, but the offer has since moved to out.aln, so out.fa counts
  // as another existing file and the question returns.
  session.press({AltX, dir.path("out.fa"), Enter, Esc, "y"});  // Esc ends FILE ALREADY EXISTS
  EXPECT_TRUE(writerChanges(session, alignment::Format::Fasta).empty());
  EXPECT_EQ(session.editor.state.messageText, "**  THE  FILE ALREADY EXISTS  **");  // none after
}

}  // namespace
}  // namespace koru::test
