// Option w as a user meets it in a real terminal: Pfam's 67 kinases opened whole at 80 x 25, the
// window onto the sequences moved, the last one edited and written back, and every record
// Biopython reads comes back with its name and residues; 45 globins aligned by mafft at test
// time, shown in a terminal of 200 x 50 with lines of 180 residues.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/alignment/alignment_tools.h"
#include "tests/e2e/alignment_editor/koru_in_tmux.h"
#include "tests/e2e/converters/run_program.h"
#include "tests/e2e/support/tmux_session.h"
#include "tests/support/temp_dir.h"

namespace koru::e2e {
namespace {

namespace fs = std::filesystem;

const fs::path Kinases = "/usr/share/EMBOSS/test/data/hmm/pkinase.sto";
const fs::path Globins = "/usr/share/doc/hmmer/examples/tutorial/globins45.fa";

class WholeTerminal : public KoruInTmux {
 protected:
  // A W typed in front of the cursor, then WRITE ALIGNMENT into out.fasta and QUIT; the status
  // line holds `status` once the file is written.
  static void typeAWriteAndQuit(TmuxSession& tmux, const std::string& status) {
    tmux.typeText("W");
    tmux.sendKeys({"M-x"});
    ASSERT_TRUE(tmux.waitForRow(1, "WRITE ALIGNMENT: file = ")) << tmux.screenText();
    tmux.typeText("out.fasta");
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(tmux.waitForRow(1, status, 30s)) << tmux.screenText();
    ASSERT_NO_FATAL_FAILURE(quit(tmux));
  }

  // out.fasta, as Biopython reads it, holds the records with their names and residues.
  void expectWrittenBack(const NamedResidues& expected) const {
    const NamedResidues written = biopythonRecords("fasta", directory / "out.fasta");
    ASSERT_EQ(written.size(), expected.size());
    for (std::size_t i = 0; i < written.size(); ++i) {
      EXPECT_EQ(written[i].first, expected[i].first) << i + 1;
      EXPECT_EQ(withoutEndGaps(written[i].second), withoutEndGaps(expected[i].second))
          << written[i].first;
    }
  }

  // Without the gaps at its end, by which a writer may pad a shorter sequence.
  static std::string withoutEndGaps(std::string residues) {
    residues.erase(residues.find_last_not_of('-') + 1);
    return residues;
  }

  // A sequence's residues from `first` on, as a line of `width` shows them: gaps as blanks.
  static std::string shownLine(const std::string& residues, std::size_t first, std::size_t width) {
    std::string shown = residues.substr(first, width);
    for (char& c : shown)
      if (c == '-' || c == '.') c = ' ';
    shown.erase(shown.find_last_not_of(' ') + 1);
    return shown;
  }
};

TEST_F(WholeTerminal, AllSixtySevenKinasesAreOpenedEditedAndWrittenBack) {
  ASSERT_TRUE(fs::exists(Kinases)) << "emboss-test is not installed";
  const NamedResidues kinases = biopythonRecords("stockholm", Kinases);
  ASSERT_EQ(kinases.size(), 67u);
  fs::copy_file(Kinases, directory / "pkinase.sto");

  TmuxSession tmux(TmuxSession::command({koruPath(), "ew", "pkinase.sto"}), options);
  ASSERT_TRUE(tmux.waitForRow(1, "      Sequence  1 (1-21 of 67)")) << tmux.screenText();
  ASSERT_TRUE(tmux.waitForRow(23, " 21►")) << tmux.screenText();  // the window's last row
  tmux.sendKeys({"C-n"});
  ASSERT_TRUE(tmux.waitForRow(1, "      Sequence 22 (22-42 of 67)")) << tmux.screenText();
  tmux.sendKeys({"C-l"});
  ASSERT_TRUE(tmux.waitForRow(1, "      Sequence 67 (47-67 of 67)")) << tmux.screenText();
  const std::string lastName = kinases.back().first.substr(0, 10);
  const std::string lastLine = shownLine(kinases.back().second, 0, 60);
  ASSERT_TRUE(tmux.waitForRow(23, lastName + " P 67►" + lastLine)) << tmux.screenText();
  tmux.sendKeys({"Up"});  // inside the window: it stays
  ASSERT_TRUE(tmux.waitForRow(1, "      Sequence 66 (47-67 of 67)")) << tmux.screenText();
  tmux.sendKeys({"Down"});

  // INSERT: in front of the last sequence's first residue.
  ASSERT_NO_FATAL_FAILURE(typeAWriteAndQuit(tmux, "      Sequence 67"));

  // Stockholm's gaps are '.' and '-' alike, FASTA's '-'; an edited line shifts by one.
  NamedResidues expected = kinases;
  for (auto& [name, residues] : expected)
    for (char& c : residues)
      if (c == '.') c = '-';
  expected.back().second = "W" + expected.back().second;
  expectWrittenBack(expected);
}

TEST_F(WholeTerminal, FortyFiveGlobinsAlignedByMafftFillATwoHundredColumnTerminal) {
  ASSERT_TRUE(fs::exists(Globins)) << "hmmer-examples is not installed";
  const auto run = test::runProgram({"/usr/bin/mafft", "--quiet", "--auto", Globins.string()}, "",
                                    directory.string(), 120);
  ASSERT_EQ(run.status, 0) << run.output;
  temp.write("globins.fasta", run.output);
  const NamedResidues globins = biopythonRecords("fasta", directory / "globins.fasta");
  ASSERT_EQ(globins.size(), 45u);

  options.columns = 200;
  options.rows = 50;
  TmuxSession tmux(TmuxSession::command({koruPath(), "ew", "globins.fasta"}), options);
  // All 45 fit in the 47 rows of the groups: one line group of lines of 180 residues.
  ASSERT_TRUE(tmux.waitForRow(50, " INSERT ")) << tmux.screenText();
  for (std::size_t i = 0; i < globins.size(); ++i) {
    const std::string name = globins[i].first.substr(0, 10);
    const std::string label = std::string(10 - name.size(), ' ') + name + " P " +
                              (i < 9 ? " " : "") + std::to_string(i + 1) + "►";
    const int row = 3 + static_cast<int>(i);
    ASSERT_TRUE(tmux.waitForRow(row, label + shownLine(globins[i].second, 0, 180)))
        << tmux.screenText();
  }
  ASSERT_TRUE(tmux.waitForRow(48, "───────10┘───────20┘")) << tmux.row(48);

  // The last one edited and everything written back; and koruconv converts the file whole.
  tmux.sendKeys({"C-l"});
  ASSERT_TRUE(tmux.waitForRow(1, "Sequence 45")) << tmux.screenText();
  ASSERT_NO_FATAL_FAILURE(typeAWriteAndQuit(tmux, "      Sequence 45"));
  NamedResidues expected = globins;
  expected.back().second = "W" + expected.back().second;
  expectWrittenBack(expected);
  const auto converted = test::runProgram({KORUCONV_PROGRAM, "globins.fasta", "globins.aln"}, "",
                                          directory.string(), 60);
  ASSERT_EQ(converted.status, 0) << converted.output;
  EXPECT_EQ(biopythonRecords("clustal", directory / "globins.aln"), globins);
}

// The terminal resized while a block is marked: the screen is laid out anew at once, the marking
// goes on where it was, and the cursor keeps its sequence and position through every size.
TEST_F(WholeTerminal, AResizeInTheMiddleOfABlockMarking) {
  ASSERT_TRUE(fs::exists(Kinases)) << "emboss-test is not installed";
  fs::copy_file(Kinases, directory / "pkinase.sto");
  TmuxSession tmux(TmuxSession::command({koruPath(), "ew", "pkinase.sto"}), options);
  ASSERT_TRUE(tmux.waitForRow(1, "Sequence  1 (1-21 of 67)")) << tmux.screenText();
  tmux.sendKeys({"C-l", "Up", "Up", "M-="});
  ASSERT_TRUE(tmux.waitForText("GO-TO")) << tmux.screenText();
  tmux.typeText("100");
  tmux.sendKeys({"Enter", "F7", "Right", "Right", "Right"});
  ASSERT_TRUE(tmux.waitForRow(1, "Sequence 65 (47-67 of 67)  Position   103")) << tmux.screenText();
  ASSERT_TRUE(tmux.waitForRow(2, " Mark BLOCK")) << tmux.screenText();

  tmux.resize(200, 50);
  ASSERT_TRUE(tmux.waitForRow(1, "Sequence 65 (22-67 of 67)  Position   103")) << tmux.screenText();
  ASSERT_TRUE(tmux.waitForRow(2, " Mark BLOCK")) << tmux.screenText();
  ASSERT_TRUE(tmux.waitForRow(50, "F10=QUIT")) << tmux.screenText();
  tmux.sendKeys({"Right", "Right"});
  ASSERT_TRUE(tmux.waitForRow(1, "Position   105")) << tmux.screenText();
  tmux.typeText("C");  // five residues copied: COPY TO waits for the place
  ASSERT_TRUE(tmux.waitForRow(2, "COPY TO?")) << tmux.screenText();

  tmux.resize(100, 30);
  ASSERT_TRUE(tmux.waitForRow(1, "Sequence 65 (40-65 of 67)  Position   105")) << tmux.screenText();
  ASSERT_TRUE(tmux.waitForRow(30, "F10=QUIT")) << tmux.screenText();
  tmux.sendKeys({"Escape"});  // the COPY TO given up; taken alone, not as Alt with the next key
  ASSERT_TRUE(tmux.waitForRow(2, "────────────────")) << tmux.screenText();
  ASSERT_NO_FATAL_FAILURE(quit(tmux));
}

// 1,000 sequences of 30,000 columns: opened whole in 200 x 50, the last one edited at position
// 29,000 and written back; koruconv converts the file to Clustal whole. Biopython reads both.
TEST_F(WholeTerminal, AThousandSequencesOfThirtyThousandComeBackWhole) {
  std::string fasta;
  NamedResidues generated;
  uint32_t seed = 7;
  for (int i = 1; i <= 1000; ++i) {
    std::string residues(30000, '-');
    for (char& c : residues) {
      seed = seed * 1103515245 + 12345;
      if ((seed >> 16) % 9 != 0) c = "ACGT"[(seed >> 20) % 4];
    }
    generated.emplace_back("s" + std::to_string(i), residues);
    fasta += ">" + generated.back().first + "\n" + residues + "\n";
  }
  temp.write("big.fasta", fasta);

  options.columns = 200;
  options.rows = 50;
  TmuxSession tmux(TmuxSession::command({koruPath(), "ew", "big.fasta"}), options);
  ASSERT_TRUE(tmux.waitForRow(1, "Sequence    1 (1-46 of 1000)", 30s)) << tmux.screenText();
  tmux.sendKeys({"C-l", "M-="});
  ASSERT_TRUE(tmux.waitForText("GO-TO")) << tmux.screenText();
  tmux.typeText("29000");
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitForRow(1, "Sequence 1000 (955-1000 of 1000)  Position 29000"))
      << tmux.screenText();
  ASSERT_NO_FATAL_FAILURE(typeAWriteAndQuit(tmux, "Sequence 1000"));

  NamedResidues expected = generated;
  expected.back().second.insert(28999, "W");
  expectWrittenBack(expected);

  const auto converted =
      test::runProgram({KORUCONV_PROGRAM, "big.fasta", "big.aln"}, "", directory.string(), 120);
  ASSERT_EQ(converted.status, 0) << converted.output;
  EXPECT_EQ(biopythonRecords("clustal", directory / "big.aln"), generated);
}

}  // namespace
}  // namespace koru::e2e
