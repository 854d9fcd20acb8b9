// An alignment as a user meets it: clustalo aligns a few globins from EMBOSS's test data, koru
// opens the Clustal file from its command line and shows the sequences, a residue is typed in,
// WRITE ALIGNMENT writes FASTA, and Biopython finds the edit in what koru wrote.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/alignment/alignment_tools.h"
#include "tests/e2e/alignment_editor/koru_in_tmux.h"
#include "tests/e2e/converters/run_program.h"
#include "tests/e2e/support/tmux_session.h"
#include "tests/support/temp_dir.h"

namespace koru::e2e {
namespace {

namespace fs = std::filesystem;

const fs::path Globins = "/usr/share/EMBOSS/test/data/globins.fasta";

class AlignmentInTerminal : public KoruInTmux {
 protected:
  // The first four globins, aligned by clustalo into aln.aln.
  fs::path clustalAlignment() const {
    std::ifstream in(Globins);
    std::string text, line;
    int records = 0;
    while (std::getline(in, line) && !(line.starts_with(">") && ++records > 4)) text += line + "\n";
    std::ofstream(directory / "four.fasta") << text;
    const auto run = test::runProgram(
        {"/usr/bin/clustalo", "-i", "four.fasta", "-o", "aln.aln", "--outfmt=clustal", "--force"},
        "", directory.string(), 60);
    EXPECT_EQ(run.status, 0) << run.output;
    return directory / "aln.aln";
  }
};

TEST_F(AlignmentInTerminal, AClustalFileIsOpenedEditedAndWrittenAsFasta) {
  ASSERT_TRUE(fs::exists(Globins)) << "emboss-test is not installed";
  const fs::path clustal = clustalAlignment();
  const NamedResidues aligned = biopythonRecords("clustal", clustal);
  ASSERT_EQ(aligned.size(), 4u);

  TmuxSession tmux(TmuxSession::command({koruPath(), "e", "aln.aln"}), options);
  // Each sequence's first line, its gaps as blanks, stands in its row of the first line group.
  for (std::size_t i = 0; i < aligned.size(); ++i) {
    std::string shown = aligned[i].second.substr(0, 60);
    for (char& c : shown)
      if (c == '-') c = ' ';
    shown.erase(shown.find_last_not_of(' ') + 1);
    ASSERT_TRUE(tmux.waitForText(" " + std::to_string(i + 1) + "►" + shown))
        << aligned[i].first << "\n"
        << tmux.screenText();
  }

  tmux.typeText("W");  // INSERT: in front of the first residue of sequence 1
  tmux.sendKeys({"M-x"});
  ASSERT_TRUE(tmux.waitForRow(1, "WRITE ALIGNMENT: file = " + clustal.string()))
      << tmux.screenText();
  tmux.typeText("out.fasta");
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitForRow(1, "      Sequence  1")) << tmux.screenText();
  ASSERT_NO_FATAL_FAILURE(quit(tmux));

  NamedResidues expected = aligned;
  expected[0].second = "W" + expected[0].second;
  EXPECT_EQ(biopythonRecords("fasta", directory / "out.fasta"), expected);
  EXPECT_EQ(biopythonRecords("clustal", clustal), aligned);  // the file opened is as it was
}

// FASTA title lines in, Clustal out: the names are the titles' first words, and HMMER's hmmbuild
// reads the file (it needs the line under each block that marks the conserved columns).
TEST_F(AlignmentInTerminal, AFastaFileWrittenAsClustalIsReadByHmmbuild) {
  ASSERT_TRUE(fs::exists(Globins)) << "emboss-test is not installed";
  clustalAlignment();
  const NamedResidues titled = biopythonRecords("fasta", directory / "four.fasta");
  TmuxSession tmux(TmuxSession::command({koruPath(), "e", "four.fasta"}), options);
  ASSERT_TRUE(tmux.waitForText(" 4►")) << tmux.screenText();
  tmux.sendKeys({"M-x"});
  ASSERT_TRUE(tmux.waitForRow(2, " ENTER NEW NAME")) << tmux.screenText();
  tmux.typeText("out.aln");
  tmux.sendKeys({"Enter"});
  // Four names cut to their first word, and the shorter sequences padded.
  ASSERT_TRUE(tmux.waitForRow(25, "5 changes, the first: sequence 1 \"HBB_HUMAN Sw:Hbb_Human"))
      << tmux.screenText();
  ASSERT_TRUE(tmux.waitForRow(25, " INSERT ")) << tmux.screenText();
  ASSERT_NO_FATAL_FAILURE(quit(tmux));

  NamedResidues expected = titled;
  for (auto& [name, residues] : expected) name.resize(name.find(' '));
  const NamedResidues written = biopythonRecords("clustal", directory / "out.aln");
  ASSERT_EQ(written.size(), 4u);
  for (std::size_t i = 0; i < written.size(); ++i) {
    EXPECT_EQ(written[i].first, expected[i].first);
    EXPECT_EQ(written[i].second.size(), written[0].second.size());
  }
  const std::string length = std::to_string(written[0].second.size());
  EXPECT_EQ(hmmbuildReads((directory / "out.aln").string(), "", (directory / "model.hmm").string()),
            "4 " + length);
}

TEST_F(AlignmentInTerminal, AFileThatCannotBeReadStartsTheEmptyWorkspaceWithAMessage) {
  fs::create_directory(directory / "adir");
  ASSERT_EQ(mkfifo((directory / "pipe").c_str(), 0600), 0);
  std::ofstream(directory / "junk.fasta") << ">x\nAC\x01GT\n";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"adir/", "adir is a directory, not a file; nothing was read"},
      {"pipe", "pipe is not a file that can be read; nothing was read"},
      {"junk.fasta", "junk.fasta: the file holds bytes that are not text"},
  };
  for (const auto& [name, message] : cases) {
    TmuxSession tmux(TmuxSession::command({koruPath(), "e", name}), options);
    ASSERT_TRUE(tmux.waitForRow(25, message)) << tmux.screenText();
    ASSERT_TRUE(tmux.waitForRow(25, " INSERT ")) << tmux.screenText();  // and then the status
    EXPECT_NE(tmux.row(3).find("1►☺...."), std::string::npos) << tmux.screenText();
    tmux.sendKeys({"F10", "y"});
    EXPECT_EQ(tmux.waitForExit(), 0) << name;
  }
}

}  // namespace
}  // namespace koru::e2e
