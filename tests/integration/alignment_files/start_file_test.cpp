// `koru [letters] [FILE]`: the file named on the command line is opened at start-up.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "app/startup.h"
#include "editor/command_line.h"
#include "files/alignment_import.h"
#include "tests/integration/alignment_files/alignment_files.h"
#include "tests/integration/save_restore/workspace_files.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_directory.h"

namespace koru::test {
namespace {

// Runs start-up with a file on the command line and checks what the editor holds afterwards. The
// arguments are first sorted into options and a file; the file is then taken as a save file, an
// alignment, a new name or something that cannot be read. The outcome shows in the workspace, in
// messageText, in alignmentFile (the path Alt-X will offer) and in partialImports (what the limits
// left out). Letters "e" skip the banner, so those sessions need no key to start.
TEST(CommandLine, AnArgumentWithADotOrASlashOrNamingAFileIsTheFile) {
  TempDir dir;
  dir.write("eca", "");  // an existing file without a dot, named after option letters
  std::filesystem::create_directory(dir.path("ef"));
  // The relative names "eca" and "ef" are looked up in the current directory, so the test has to
  // stand inside the temporary one. Elsewhere "eca" would not exist and would count as option
  // letters.
  const WorkingDirectory inside(dir.directory());
  struct Case {
    std::string argument;
    bool file;
    bool options;
  };
  // The two answers are checked separately because they are not opposites: "--help" and "--" are
  // neither a file nor option letters, while the empty argument counts as options.
  const std::vector<Case> cases = {
      {"e", false, true},       {"ec", false, true},  {"aln.fasta", true, false},
      {"dir/aln", true, false}, {".", true, false},   {"eca", true, false},
      {"ef", false, true},  // a directory is no file to open
      {"--help", false, false}, {"--", false, false}, {"", false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isFileArgument(c.argument), c.file) << c.argument;
    EXPECT_EQ(isOptionArgument(c.argument), c.options) << c.argument;
  }
  // The first file argument wins and later ones are passed over. Leading dashes outweigh a dot, so
  // "--x.y" names no file.
  EXPECT_EQ(fileArgument({"ec", "a.fa", "b.fa"}), "a.fa");
  EXPECT_EQ(fileArgument({"ec", "--x.y"}), std::nullopt);
}

TEST(StartFile, TheFileHoldsNoOptionLettersAndTheBannerShowsAsUsual) {
  TempDir dir;
  // The name begins with letters that could be taken for options; the three display flags checked
  // below would give that away.
  const std::string file = dir.write("fac.fasta", fastaText({{"one", "ACGT"}}));
  // With false the session is not started yet, which leaves time to queue the banner's key before
  // startEditor runs.
  EditorSession session({file}, false);
  session.queue({"x"});  // the banner's key
  ASSERT_TRUE(startEditor(session.editor, "koru"));
  // An empty queue proves that the banner was shown and took its key.
  EXPECT_TRUE(session.keyboard.empty());
  EXPECT_FALSE(session.editor.state.fullRedrawOption);
  EXPECT_TRUE(session.editor.state.nameMatchLines);
  EXPECT_TRUE(session.editor.state.colourDisplay);
  EXPECT_EQ(workspaceOf(session), (NamedResidues{{"one", "ACGT"}}));
}

TEST(StartFile, LettersBeforeTheFileAreOptions) {
  TempDir dir;
  const std::string file = dir.write("aln.fasta", fastaText({{"one", "ACGT"}}));
  EditorSession session({"ec", file});  // e: no banner, no key
  // The c of "ec" switches colour off; in the test above, the c inside "fac.fasta" did not.
  EXPECT_FALSE(session.editor.state.colourDisplay);
  EXPECT_EQ(workspaceOf(session), (NamedResidues{{"one", "ACGT"}}));
}

TEST(StartFile, AnAlignmentIsImportedWithItsNamesAndGapsAndBecomesTheFileToWrite) {
  TempDir dir;
  const std::string file = dir.write(
      "aln.fasta", fastaText({{"human globin", "MV-LS.PAD"}, {"rna", "ACGU--acgu"}, {"", "AC"}}));
  EditorSession session({"e", file});
  // Both '-' and '.' come in as blanks, so "MV-LS.PAD" becomes "MV LS PAD". A record without a
  // name gets a single blank as its name.
  EXPECT_EQ(workspaceOf(session),
            (NamedResidues{{"human globin", "MV LS PAD"}, {"rna", "ACGU  acgu"}, {" ", "AC"}}));
  EXPECT_EQ(session.sequence(1).type, 'P');
  EXPECT_EQ(session.sequence(2).type, 'N');
  EXPECT_EQ(session.editor.state.currentSequence, 1);
  EXPECT_EQ(session.editor.state.layout.linesPerScreen, 5);
  // Ten characters are compared: the nine of the sequence and the \x01 the screen shows right
  // after the last of them.
  EXPECT_EQ(session.row(3).substr(16, 10), "MV LS PAD\x01");
  EXPECT_EQ(session.editor.alignmentFile, file);
  EXPECT_TRUE(session.editor.partialImports.empty());
  EXPECT_EQ(session.row(25).substr(0, 8), " INSERT ");  // no message stands
}

TEST(StartFile, ASaveFileIsRestored) {
  TempDir dir;
  // The name has no extension, so only the contents can tell that this is a save file.
  const std::string file = dir.write(
      "work", saveFileText({sequenceOf("ACGT", "first"), sequenceOf("MKV", "second", 'P')}));
  EditorSession session({"e", file});
  EXPECT_EQ(workspaceOf(session), (NamedResidues{{"first", "ACGT"}, {"second", "MKV"}}));
  EXPECT_EQ(session.sequence(2).type, 'P');
  EXPECT_EQ(session.editor.alignmentFile, "");  // a save file is not written over as an alignment
}

TEST(StartFile, ANewNameStartsTheEmptyWorkspaceAndIsTheFileToWrite) {
  TempDir dir;
  // Both names run through the same checks, but only empty.fasta is created; new.fasta stays
  // absent. Either path is kept as the file to write, since no contents can be lost by it.
  for (const std::string& name : {std::string("new.fasta"), std::string("empty.fasta")}) {
    if (name == "empty.fasta") dir.write(name, "");
    EditorSession session({"e", dir.path(name)});
    EXPECT_TRUE(isLoneEmptySequence(session)) << name;
    EXPECT_EQ(session.editor.alignmentFile, dir.path(name));
    EXPECT_EQ(session.editor.state.messageText,
              name == "new.fasta" ? "new.fasta is a new file; Alt-X writes the alignment to it"
                                  : "empty.fasta is empty; Alt-X writes the alignment to it");
  }
}

TEST(StartFile, AFileThatCannotBeReadOrRecognisedStartsTheEmptyWorkspaceWithAMessage) {
  TempDir dir;
  std::filesystem::create_directory(dir.path("adir"));
  // Opening a FIFO that has no writer blocks, so the kind of the file must be settled before it is
  // opened for reading, or this test would hang.
  mkfifo(dir.path("pipe").c_str(), 0600);
  // The link points to itself, so resolving it fails instead of finding a missing file.
  std::filesystem::create_symlink("loop.fasta", dir.path("loop.fasta"));
  struct Case {
    std::string path;
    std::string message;
  };
  // The byte strings carry explicit lengths (7 and 3) because they contain zero bytes, at which a
  // plain literal would end. "AC" is a literal of its own, since A and C are hex digits and would
  // be drawn into the \x00 escape. A trailing slash must not leave the message without a name:
  // "adir/" is still called adir.
  const std::vector<Case> cases = {
      {dir.path("adir"), "adir is a directory, not a file; nothing was read"},
      {dir.path("adir") + "/", "adir is a directory, not a file; nothing was read"},
      {dir.path("pipe"), "pipe is not a file that can be read; nothing was read"},
      {"/dev/zero", "zero is not a file that can be read; nothing was read"},
      {dir.path("loop.fasta"),
       "loop.fasta could not be read: a loop of symbolic links; nothing was read"},
      {dir.write("notes.txt", "just some words\n"),
       "notes.txt is neither a saved file nor an alignment KORU can read"},
      {dir.write("junk.fa", ">x\nAC\x01\x02GT\n"),
       "junk.fa: the file holds bytes that are not text"},
      {dir.write("cut.sav", std::string("\xFD\x01\x00\x05\x00"
                                        "AC",
                                        7)),
       "cut.sav: the file ends inside a sequence"},
      {dir.write("many.sav", std::string("\xFD\x16\x00", 3)),
       "many.sav: the file says it holds more than 21 sequences"},
  };
  for (const Case& c : cases) {
    EditorSession session({"e", c.path});
    EXPECT_TRUE(isLoneEmptySequence(session)) << c.path;
    // messageText keeps the last message even after row 25 has gone back to the status line, so
    // the two are checked apart.
    EXPECT_EQ(session.editor.state.messageText, c.message);
    // A file that was not read must not become the one Alt-X offers, unlike a new or an empty
    // file.
    EXPECT_EQ(session.editor.alignmentFile, "") << c.path;
    EXPECT_EQ(session.row(25).substr(0, 8), " INSERT ") << c.path;  // the message has gone
  }
}

TEST(StartFile, TheMessageNamesALongFileByTheEndOfItsName) {
  TempDir dir;
  const std::string name = std::string(70, 'n') + ".txt";
  const std::string file = dir.write(name, "words\n");
  EditorSession session({"e", file});
  const std::string& message = session.editor.state.messageText;
  // The name has 74 characters and the wording after it, as for notes.txt above, 55. In a row of
  // 80 that leaves 22 for the end of the name once "..." is counted, so the extension and the
  // reason both survive.
  EXPECT_EQ(message.size(), 80u);
  EXPECT_EQ(message.substr(0, 3), "...");
  EXPECT_NE(message.find("nnnn.txt is neither"), std::string::npos) << message;
}

TEST(StartFile, WhatDoesNotFitIsLeftOutWithALineThatSaysSo) {
  TempDir dir;
  struct Case {
    NamedResidues records;
    std::size_t sequences;
    std::string message;
    std::string lost;
  };
  // Lengths become 18,004, 18,000 and 18,001. Only two sequences are reported, because one exactly
  // at the limit loses nothing.
  NamedResidues longOnes = manyRecords(3, 18000);
  longOnes[0].second += "ACGT";
  longOnes[2].second += "A";
  // The long record is the fifth, among the 21 that are read, so both kinds of loss meet in one
  // message.
  NamedResidues both = manyRecords(22);
  both[4].second = std::string(18001, 'C');
  // The last case fills both limits exactly, 21 sequences of 18,000 residues, and must pass
  // without a message.
  const std::vector<Case> cases = {
      {manyRecords(57), 21, "big.fasta holds 57 sequences; sequences 22 to 57 were not read",
       "sequences 22 to 57"},
      {manyRecords(22), 21, "big.fasta holds 22 sequences; sequence 22 was not read",
       "sequence 22"},
      {longOnes, 3, "big.fasta: residues after 18,000 in 2 sequences were not read",
       "residues after 18,000 in 2 sequences"},
      {both, 21, "big.fasta: sequence 22 and residues after 18,000 in 1 were not read",
       "sequence 22 and residues after 18,000 in 1"},
      {manyRecords(21, 18000), 21, "", ""},
  };
  for (const Case& c : cases) {
    const std::string file = dir.write("big.fasta", fastaText(c.records));
    EditorSession session({"e", file});
    ASSERT_EQ(session.editor.table.count, static_cast<int>(c.sequences)) << c.message;
    // Slots count from 1 and records from 0, hence slot - 1.
    for (int slot = 1; slot <= session.editor.table.count; ++slot)
      EXPECT_EQ(session.residues(slot), c.records[slot - 1].second.substr(0, 18000)) << slot;
    EXPECT_EQ(session.editor.state.messageText, c.message);
    if (c.lost.empty()) {
      EXPECT_TRUE(session.editor.partialImports.empty());
    } else {
      ASSERT_EQ(session.editor.partialImports.size(), 1u) << c.message;
      EXPECT_EQ(session.editor.partialImports[0].path, file);
      // This phrase is stored without the file's name because the overwrite question of Alt-X
      // builds its own sentence around it.
      EXPECT_EQ(session.editor.partialImports[0].lost, c.lost);
    }
  }
}

// A session of other limits reads up to them: more than 21 sequences, more than 18,000 residues,
// and says what lay beyond them.
TEST(StartFile, TheSessionsLimitsDecideWhatIsRead) {
  TempDir dir;
  NamedResidues records = manyRecords(30, 100);
  // Index 7 is slot 8, the only sequence longer than the second session's limit of 50,000.
  records[7].second = std::string(2000000, 'G');
  const std::string file = dir.write("large.fasta", fastaText(records));

  EditorSession whole({"e", file}, true, {.sequences = 1000000, .length = 100000000});
  ASSERT_EQ(whole.editor.table.count, 30);
  for (int slot = 1; slot <= 30; ++slot)
    EXPECT_EQ(whole.residues(slot), records[slot - 1].second) << slot;
  EXPECT_EQ(whole.editor.state.messageText, "");
  EXPECT_TRUE(whole.editor.partialImports.empty());

  EditorSession cut({"e", file}, true, {.sequences = 25, .length = 50000});
  ASSERT_EQ(cut.editor.table.count, 25);
  EXPECT_EQ(cut.residues(8), std::string(50000, 'G'));
  // The record after the shortened one must be whole: the residues beyond the limit are skipped,
  // not carried into the next sequence.
  EXPECT_EQ(cut.residues(9), records[8].second);
  EXPECT_EQ(cut.editor.state.messageText,
            "large.fasta: sequences 26 to 30 and residues after 50,000 in 1 were not read");
}

// What was left out of the file, or is amiss in it, stays on the message line until a key, which
// is carried out; other lines go as every message goes.
TEST(StartFile, WhatWasLeftOutStaysOnTheMessageLineUntilTheNextKey) {
  TempDir dir;
  const std::string wrongCheck =
      "!!NA_MULTIPLE_ALIGNMENT 1.0\n\n x.msf  MSF: 4  Type: N  Check: 8 ..\n\n"
      " Name: a  Len: 4  Check: 8  Weight: 1.00\n\n//\n\na  AC.T\n";
  struct Case {
    std::string file;
    std::string text;
    std::string line;  // on row 25 until the key, or empty: gone before it
  };
  const std::vector<Case> cases = {
      {"big.fasta", fastaText(manyRecords(967)),
       "big.fasta holds 967 sequences; sequences 22 to 967 were not read"},
      {"x.msf", wrongCheck, "x.msf: the Check: of sequence 1 (a) does not match its residues"},
      {"new.fasta", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // An empty text means that the file is not created, which gives the message for a new file.
    const std::string path = c.text.empty() ? dir.path(c.file) : dir.write(c.file, c.text);
    EditorSession session({"e", path});
    // Moving the clock on by 60000 shows that the line waits for a key and does not run out with
    // time.
    session.clock.delay(60000);
    if (c.line.empty()) {
      EXPECT_FALSE(session.editor.state.messageText.empty());
      EXPECT_EQ(session.row(25).substr(0, 8), " INSERT ");
    } else {
      EXPECT_EQ(session.editor.state.messageText, c.line);
      EXPECT_EQ(session.row(25).substr(0, c.line.size()), c.line);
    }
    // The one key does two things: it clears the message and is still typed as a residue, so no
    // keystroke is lost.
    session.press({"T"});
    EXPECT_EQ(session.row(25).substr(0, 8), " INSERT ");
    EXPECT_EQ(session.residues(1).substr(0, 1), "T");
  }
}

// Files other readers read though they are not as they should be: NEXUS's '_' for a blank of a
// quoted name, NCBI's Ctrl-A between the deflines of a FASTA record.
TEST(StartFile, FilesOthersReadPastTheirFaultsAreRead) {
  TempDir dir;
  // In the interleaved NEXUS file the second block must be joined to the first although the name
  // is spelled differently: AC + GT gives ACGT, and AC + GA gives ACGA. In the FASTA file the name
  // ends at the Ctrl-A.
  const std::vector<std::pair<std::string, std::string>> files = {
      {"under.nex",
       "#NEXUS\nbegin data;\ndimensions ntax=2 nchar=4;\nformat interleave;\nmatrix\n"
       "'t2 the name' AC\nb AC\n\nt2_the_name GT\nb GA\n;\nend;\n"},
      {"deflines.fa", ">t2 the name\x01gi|2|ref|XM_2.1| other\nACGT\n>b\nACGA\n"},
  };
  for (const auto& [file, text] : files) {
    EditorSession session({"e", dir.write(file, text)});
    EXPECT_EQ(workspaceOf(session), (NamedResidues{{"t2 the name", "ACGT"}, {"b", "ACGA"}}))
        << file << ": " << session.editor.state.messageText;
    EXPECT_EQ(session.editor.state.messageText, "") << file;
  }
}

}  // namespace
}  // namespace koru::test
