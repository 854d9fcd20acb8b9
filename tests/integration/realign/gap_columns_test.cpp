// Clearing the columns that hold only gaps: after deleting sequences from an alignment, the
// columns removed are those Biopython finds gap-only in the file KORU writes; of the window's
// positions or of all; taken back with one Ctrl-U.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "alignment/alignment.h"
#include "tests/integration/realign/realign_session.h"
#include "tests/support/temp_dir.h"

namespace koru::test {
namespace {

const Keys AltX = Keys::extended(45);  // WRITE ALIGNMENT

// The output of a command line.
std::string outputOf(const std::string& command) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string output;
  char buffer[4096];
  while (pipe && fgets(buffer, sizeof buffer, pipe.get())) output += buffer;
  return output;
}

// The positions (from 1) at which every record of a FASTA file holds '-', as Biopython reads it.
std::vector<int> gapOnlyColumnsByBiopython(const std::string& path) {
  const std::string script =
      "import sys\n"
      "from Bio import AlignIO\n"
      "a = AlignIO.read(sys.argv[1], 'fasta')\n"
      "print(' '.join(str(i + 1) for i in range(a.get_alignment_length())\n"
      "               if all(r.seq[i] == '-' for r in a)))\n";
  std::istringstream words(outputOf("/usr/bin/python3 -c \"" + script + "\" " + path));
  std::vector<int> columns;
  for (int column; words >> column;) columns.push_back(column);
  return columns;
}

std::vector<std::string> rowsOfFile(const std::string& path) {
  std::vector<std::string> rows;
  for (const auto& record :
       alignment::readAlignment(fileBytes(path), alignment::Format::Fasta).records) {
    std::string row = record.residues;
    for (char& c : row) c = c == '-' ? ' ' : c;
    rows.push_back(row);
  }
  return rows;
}

std::string withoutColumns(const std::string& row, const std::vector<int>& columns) {
  std::string kept;
  for (std::size_t i = 0; i < row.size(); ++i)
    if (std::find(columns.begin(), columns.end(), static_cast<int>(i) + 1) == columns.end())
      kept += row[i];
  return kept;
}

TEST(GapColumns, AfterDeletingSequencesTheColumnsRemovedAreThoseBiopythonFindsGapOnly) {
  TempDir dir;
  const std::string aligned = dir.path("globins.fa");
  ASSERT_EQ(std::system(("mafft --auto --quiet " KORU_EMBOSS_DATA "/globins.fasta > " + aligned +
                         " 2>/dev/null")
                            .c_str()),
            0);
  EditorSession session;
  session.press({AltI, aligned, Enter});
  ASSERT_EQ(session.editor.table.count, 7);
  session.press({Down, Down, Down, Down, Down, AltD, "Y", AltD, "Y"});
  ASSERT_EQ(session.editor.table.count, 5);
  const std::string written = dir.path("five.fasta");
  session.press({AltX, written, Enter});
  const std::vector<int> columns = gapOnlyColumnsByBiopython(written);
  ASSERT_FALSE(columns.empty());
  const std::vector<std::string> before = rowsOfFile(written);

  session.press({CtrlG, "A"});
  EXPECT_EQ(session.row(25).substr(0, 40),
            ("Removed " + std::to_string(columns.size()) + " columns of gaps only.")
                .append(40, ' ')
                .substr(0, 40));
  for (int slot = 1; slot <= 5; ++slot)
    EXPECT_EQ(session.residues(slot), withoutColumns(before[slot - 1], columns)) << slot;
  EXPECT_EQ(session.rowNotShowingItsResidues(), "");
  session.press({CtrlU});
  EXPECT_EQ(residueRows(session), before);
}

TEST(GapColumns, TheWindowsPositionsOrAllOfTheCurrentTypeAndAnEndCountsAsGaps) {
  // Twelve sequences: a line of 60 a page. Columns 5 and 65 hold only gaps in the N sequences,
  // and sequence 2 ends before 65; the protein has a residue in column 5 and takes no part.
  const std::string plain(70, 'A');
  std::string gapped = plain;
  gapped[4] = ' ';
  gapped[64] = '-';
  struct Case {
    std::string answer;
    std::string message;
    std::string residues;  // of sequence 1
  };
  const std::vector<Case> cases = {
      {"W", "Removed 1 column of gaps only.", gapped.substr(0, 4) + gapped.substr(5)},
      {"a", "Removed 2 columns of gaps only.",
       gapped.substr(0, 4) + gapped.substr(5, 59) + gapped.substr(65)},
      {"x", "", gapped},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    EditorSession session;
    for (int slot = 1; slot <= 11; ++slot) session.setResidues(slot, gapped);
    session.setResidues(2, gapped.substr(0, 62));
    session.setResidues(12, plain);
    session.sequence(12).type = 'P';
    session.press({CtrlG, c.answer});
    EXPECT_EQ(session.editor.state.messageText, c.message);
    EXPECT_EQ(session.residues(1), c.residues);
    EXPECT_EQ(session.residues(12), plain);
  }
  EditorSession session;
  session.setResidues(1, "AC GT");
  session.setResidues(2, "ACGT");
  session.press({CtrlG, "A"});
  EXPECT_EQ(session.editor.state.messageText, "No column holds only gaps there.");
}

}  // namespace
}  // namespace koru::test
