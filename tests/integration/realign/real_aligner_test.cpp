// REALIGN with MAFFT, MUSCLE and Clustal Omega on the globins of EMBOSS's test data: what KORU
// places is what the same aligner writes for the same residues run by hand.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "alignment/alignment.h"
#include "common/ascii.h"
#include "tests/integration/realign/realign_session.h"
#include "tests/support/temp_dir.h"

namespace koru::test {
namespace {

// Drives an editor session with the keys a user would press and compares its rows with the output
// of shell commands. Aligner output passes through byHand and workspace rows through rowOf, so
// both sides end up in upper case with '-' for gaps before they are compared. Which aligner the
// session picks is steered through the process environment, which byHand's commands inherit too,
// so the moment PATH is narrowed matters. The tests that realign end with Ctrl-U and check that
// the earlier rows are back; the last one checks the messages when no suitable aligner is found.
const std::string Globins = std::string(KORU_EMBOSS_DATA) + "/globins.fasta";

alignment::ReadResult readFile(const std::string& path) {
  return alignment::readAlignment(fileBytes(path), alignment::Format::Fasta);
}

// The aligner's own rows for a FASTA file, by name, upper case and '-' the gap.
std::map<std::string, std::string> byHand(const TempDir& dir, const std::string& command) {
  const std::string out = dir.path("by-hand.fa");
  // EXPECT and not ASSERT, because a function that returns a value cannot use gtest's fatal
  // assertions. The output file has one fixed name, so a second call with the same folder
  // overwrites it; the rows are read before returning.
  EXPECT_EQ(std::system((command + " > " + out + " 2>/dev/null").c_str()), 0) << command;
  // Keyed by name, so the order in which an aligner writes its records does not matter. Whoever
  // loops over the map gets the rows in name order, not file order.
  std::map<std::string, std::string> rows;
  for (const alignment::Record& record : readFile(out).records) {
    std::string row = record.residues;
    for (char& c : row) c = upperCase(c);
    rows[record.name] = row;
  }
  return rows;
}

// A sequence as an aligned row: upper case, the blank gap as '-'.
std::string rowOf(EditorSession& session, int slot) {
  std::string row = session.residues(slot);
  for (char& c : row) c = c == ' ' ? '-' : upperCase(c);
  return row;
}

// The records of a FASTA file as the workspace's sequences, of type P, the gaps as blanks.
void holdRecords(EditorSession& session, const std::vector<alignment::Record>& records) {
  for (std::size_t i = 0; i < records.size(); ++i) {
    std::string residues = records[i].residues;
    for (char& c : residues) c = c == '-' ? ' ' : c;
    const int slot = static_cast<int>(i) + 1;
    session.setResidues(slot, residues);
    session.sequence(slot).name = records[i].name;
    session.sequence(slot).type = 'P';
  }
}

std::string fastaOf(const std::vector<alignment::Record>& records) {
  return alignment::writeAlignment(alignment::Format::Fasta, records).bytes;
}

// A folder for PATH holding only `program`: the aligners before it in KORU's order are not found.
std::string pathWithOnly(const TempDir& dir, const std::string& program) {
  // An existing folder is no error here, but an existing link makes create_symlink throw, so call
  // this once per program and TempDir.
  std::filesystem::create_directory(dir.path("bin"));
  std::filesystem::create_symlink("/usr/bin/" + program, dir.path("bin/" + program));
  return dir.path("bin");
}

struct AlignerCase {
  std::string program;  // the one on PATH; "" for the PATH as it is, where MAFFT comes first
  std::string name;     // as the message names it
  std::string byHand;   // its command line for a file, which follows
};

const std::vector<AlignerCase> Aligners = {
    {"", "MAFFT", "mafft --auto --quiet "},
    {"muscle", "MUSCLE", "muscle -quiet -output /dev/stdout -align "},
    {"clustalo", "Clustal Omega", "clustalo --outfmt=fasta -i "},
};

TEST(RealAligners, TheWholeWorkspaceIsWhatTheAlignerMakesOfTheFileByHand) {
  // With the variable unset for the whole test, a developer's own KORU_ALIGNER cannot decide which
  // aligner runs.
  const ScopedEnvironment noUserAligner("KORU_ALIGNER", std::nullopt);
  for (const AlignerCase& c : Aligners) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    // Left empty, PATH stays as it is. Declared after dir, so the old PATH is back before the
    // folder goes, and the next case starts from the original PATH.
    std::optional<ScopedEnvironment> path;
    if (!c.program.empty()) path.emplace("PATH", pathWithOnly(dir, c.program));
    EditorSession session;
    session.press({AltI, Globins, Enter});
    ASSERT_EQ(session.editor.table.count, 7);
    session.press({CtrlR, "W"});
    // 23 is the length of " realigned 7 sequences.", so for MAFFT the first 28 characters of the
    // row are compared and whatever follows is ignored.
    EXPECT_EQ(session.row(25).substr(0, c.name.size() + 23), c.name + " realigned 7 sequences.");
    const auto expected = byHand(dir, c.byHand + Globins);
    for (int slot = 1; slot <= 7; ++slot)
      EXPECT_EQ(rowOf(session, slot), expected.at(session.sequence(slot).name)) << slot;
    session.press({CtrlU});
    for (int slot = 1; slot <= 7; ++slot)
      EXPECT_EQ(session.residues(slot), readFile(Globins).records[slot - 1].residues);
  }
}

TEST(RealAligners, ARangeMadeWorseByHandIsRealignedAndWhatFollowsItStaysAligned) {
  const ScopedEnvironment noUserAligner("KORU_ALIGNER", std::nullopt);
  TempDir dir;
  std::vector<alignment::Record> aligned;
  for (const auto& [name, row] : byHand(dir, "mafft --auto --quiet " + Globins))
    aligned.push_back({name, row, row.size()});
  // Sequence 3 made worse in positions 41 to 60: its residues there pushed to the left.
  std::string& worse = aligned[2].residues;
  // Positions 41 to 60 are offset 40, length 20. With 15 residues there, 5 gaps are appended: the
  // row keeps its length, and only this stretch falls out of line.
  std::string region = worse.substr(40, 20);
  std::erase(region, '-');
  worse.replace(40, 20, region + std::string(20 - region.size(), '-'));
  EditorSession session;
  holdRecords(session, aligned);
  session.press({CtrlR, "R", "31", Enter, "70", Enter});

  std::vector<alignment::Record> range;
  // The by-hand input is the same range without gaps: positions 31 to 70 are offset 30, length 40.
  // It is cut from the rows after one was made worse, as the session holds them.
  for (std::size_t i = 0; i < aligned.size(); ++i) {
    std::string residues = aligned[i].residues.substr(30, 40);
    std::erase(residues, '-');
    range.push_back({"r" + std::to_string(i), residues, residues.size()});
  }
  const auto realigned =
      byHand(dir, "mafft --auto --quiet " + dir.write("range.fa", fastaOf(range)));
  for (std::size_t i = 0; i < aligned.size(); ++i) {
    SCOPED_TRACE(aligned[i].name);
    const std::string& before = aligned[i].residues;
    // The realigned part may be wider or narrower than 40 columns. The tail from position 71 is
    // joined directly after it, so it shifts by the same amount in each row.
    std::string expected =
        before.substr(0, 30) + realigned.at("r" + std::to_string(i)) + before.substr(70);
    for (char& c : expected) c = upperCase(c);
    EXPECT_EQ(rowOf(session, static_cast<int>(i) + 1), expected);
  }
  EXPECT_EQ(session.editor.state.messageText, "MAFFT realigned positions 31 to 70 of 7 sequences.");
  session.press({CtrlU});
  // Undo must bring back the worsened row, not the one MAFFT first gave.
  EXPECT_EQ(rowOf(session, 3), [&] {
    std::string row = worse;
    for (char& c : row) c = upperCase(c);
    return row;
  }());
}

TEST(RealAligners, TheCurrentSequenceAddedToTheOthersIsWhatAProfileAlignmentGivesByHand) {
  const ScopedEnvironment noUserAligner("KORU_ALIGNER", std::nullopt);
  const std::vector<AlignerCase> profiles = {
      {"", "MAFFT", "mafft --quiet --add {one} {others}"},
      {"clustalo", "Clustal Omega",
       "clustalo --outfmt=fasta --is-profile --p1 {others} --p2 {one}"},
  };
  for (const AlignerCase& c : profiles) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    std::vector<alignment::Record> globins = readFile(Globins).records;
    // A copy, since pop_back destroys the record it came from.
    const alignment::Record added = globins.back();
    globins.pop_back();
    std::vector<alignment::Record> others;
    for (const auto& [name, row] :
         byHand(dir, "mafft --auto --quiet " + dir.write("six.fa", fastaOf(globins))))
      others.push_back({name, row, row.size()});
    // PATH is narrowed only after the six others were aligned with mafft, which the Clustal Omega
    // case could no longer find through its own folder.
    std::optional<ScopedEnvironment> path;
    if (!c.program.empty()) path.emplace("PATH", pathWithOnly(dir, c.program));
    EditorSession session;
    std::vector<alignment::Record> workspace = others;
    workspace.push_back(added);
    holdRecords(session, workspace);
    // Six steps down from sequence 1 make sequence 7, the added one, current.
    session.press({Down, Down, Down, Down, Down, Down});
    session.press({CtrlR, "C"});
    EXPECT_EQ(session.editor.state.messageText, c.name + " added sequence 7 to the 6 others.");

    std::string command = c.byHand;
    // 5 and 8 are the lengths of the placeholders. A command line lacking one would make replace
    // throw, as find then returns npos.
    command.replace(command.find("{one}"), 5, dir.write("one.fa", fastaOf({added})));
    command.replace(command.find("{others}"), 8, dir.write("others.fa", fastaOf(others)));
    const auto expected = byHand(dir, command);
    for (int slot = 1; slot <= 7; ++slot)
      EXPECT_EQ(rowOf(session, slot), expected.at(session.sequence(slot).name)) << slot;
    session.press({CtrlU});
    // Compared raw, whereas row 1 goes through rowOf because holdRecords turned its '-' into
    // blanks.
    EXPECT_EQ(session.residues(7), added.residues);
    EXPECT_EQ(rowOf(session, 1), others[0].residues);
  }
}

TEST(RealAligners, WithoutAnAlignerOrAProfileAlignmentTheMessageSaysWhatToInstall) {
  const ScopedEnvironment noUserAligner("KORU_ALIGNER", std::nullopt);
  struct Case {
    std::string program;
    std::string keys;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"", "W", "No aligner found: install the Debian package mafft, muscle or clustalo"},
      {"muscle", "C", "MUSCLE 5 has no profile alignment: install mafft or clustalo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    TempDir dir;
    std::filesystem::create_directory(dir.path("bin"));
    // An empty folder as PATH stands for a machine without aligners. When a program is named,
    // pathWithOnly meets the folder already made above.
    const ScopedEnvironment path(
        "PATH", c.program.empty() ? dir.path("bin") : pathWithOnly(dir, c.program));
    EditorSession session;
    session.press({AltI, Globins, Enter});
    session.press({CtrlR, c.keys});
    EXPECT_EQ(session.editor.state.messageText, c.message);
    // A refused realignment must leave the residues as they were read.
    EXPECT_EQ(session.residues(1), readFile(Globins).records[0].residues);
  }
}

}  // namespace
}  // namespace koru::test
