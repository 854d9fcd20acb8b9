// The print-out of a workspace with limits far above the save file's: hundreds of sequences, a
// sequence of 1,000,000 residues, and sequence numbers and page lengths beyond 16 bits.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/script_keyboard.h"
#include "print/print_commands.h"
#include "print/print_settings.h"
#include "tests/support/session.h"
#include "tests/support/temp_dir.h"

namespace koru::test {
namespace {

// `count` sequences named S1, S2, ... with `residues` each, in a session of the given limits.
void fill(EditorSession& session, int count, const std::string& residues) {
  session.setResidues(count, residues);
  for (int slot = 1; slot <= count; ++slot) {
    session.sequence(slot) = session.sequence(count);
    session.sequence(slot).name = "S" + std::to_string(slot);
  }
}

// Runs the PRINT-OUT WINDOW on the keys until it waits for one more.
void runWindow(EditorSession& session, std::initializer_list<Keys> keys) {
  session.queue(keys);
  EXPECT_THROW(openPrintWindow(session.editor), ScriptExhausted);
}

std::string inside(const EditorSession& session, int row) {
  std::string text = session.row(row).substr(1, 78);
  return text.erase(text.find_last_not_of(' ') + 1);
}

// The numbers of the suppressed sequences stay on their row however many there are; the window
// scrolled its first rows away once they filled more rows than it has.
TEST(BigPrintOut, ManySuppressedNumbersStayOnTheirRow) {
  EditorSession session({"e"}, true, WorkspaceLimits{.sequences = 10000, .length = 2000000});
  fill(session, 300, "ACGT");
  for (int slot = 1; slot < 300; ++slot) session.sequence(slot).numberingOff = 1;
  runWindow(session, {"U", "300", Enter});
  EXPECT_EQ(session.sequence(300).numberingOff, 1);
  EXPECT_EQ(inside(session, 2), "F1  or D  Destination \"PRN\"");
  EXPECT_EQ(inside(session, 8),
            "F6  or U  Suppress numbering on sequences \" 1 2 3 4 5 6 7 8 9 10 11 12 13 14 1");
  EXPECT_EQ(inside(session, 9), "F7  or V  Vertical spacing between groups of lines \"1\"");
}

// Beyond 32,767 sequences the numbers of the window's questions take more than 16 bits, and
// more than five digits where the count has them; the page can hold a line of each.
TEST(BigPrintOut, SequenceNumbersAndPageLengthsGoBeyondSixteenBits) {
  EditorSession session({"e"}, true, WorkspaceLimits{.sequences = 200000, .length = 18000});
  fill(session, 100000, "ACGT");
  runWindow(session, {"U", "100000", Enter, "U", "40000", Enter, "P", "150000", Enter});
  EXPECT_EQ(session.sequence(100000).numberingOff, 1);
  EXPECT_EQ(session.sequence(40000).numberingOff, 1);
  EXPECT_EQ(session.sequence(10000).numberingOff, 0);
  EXPECT_EQ(printSettings(session.editor).pageLength, 150000);

  // Under the save file's limits a page length stays within 16 bits, and is asked again.
  EditorSession small;
  runWindow(small, {"P", "40000", Enter});
  EXPECT_EQ(printSettings(small.editor).pageLength, 60);
}

// `count` lines of a group: the margin, the name column, the residues of the line and the
// residue number.
std::string group(int count, const std::string& line, int number) {
  std::string text;
  for (int slot = 1; slot <= count; ++slot) {
    std::string name = "S" + std::to_string(slot);
    name.resize(10, ' ');
    text += "    " + name + " " + line + " " + std::to_string(number) + "\r\n";
  }
  return text + "\r\n";
}

TEST(BigPrintOut, HundredsOfSequencesArePrintedInPagesOfLineGroups) {
  TempDir dir;
  EditorSession session({"e"}, true, WorkspaceLimits{.sequences = 10000, .length = 2000000});
  std::string residues;
  while (residues.size() < 100) residues += "ACGTACGTAC";
  fill(session, 300, residues);
  printSettings(session.editor).destination = dir.path("out.prn");
  runWindow(session, {"P", "400", Enter, "G"});
  const std::string header = "\r\n\r\n     \r\n\r\n";
  EXPECT_EQ(dir.read("out.prn"), header + group(300, residues.substr(0, 60), 60) + "\f" + header +
                                     group(300, residues.substr(60) + std::string(20, ' '), 100) +
                                     "\f");
}

TEST(BigPrintOut, ASequenceOfAMillionResiduesIsPrintedToItsEnd) {
  TempDir dir;
  EditorSession session({"e"}, true, WorkspaceLimits{.sequences = 10000, .length = 2000000});
  std::string residues(1000000, 'A');
  for (std::size_t i = 0; i < residues.size(); ++i) residues[i] = "ACGT"[i % 4];
  session.setResidues(2, "ACGT");
  session.setResidues(1, residues);
  session.sequence(1).name = "LONG";
  printSettings(session.editor).destination = dir.path("out.prn");
  runWindow(session, {"G"});
  const std::string printed = dir.read("out.prn");
  // 16,667 groups of three lines, 19 of them under each page's four header lines.
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\f'), (16667 + 18) / 19);
  const std::string lastGroup = "    LONG       " + residues.substr(999960) + std::string(20, ' ') +
                                " 1000000\r\n    " + std::string(11 + 60, ' ') + "\r\n\r\n\f";
  ASSERT_GE(printed.size(), lastGroup.size());
  EXPECT_EQ(printed.substr(printed.size() - lastGroup.size()), lastGroup);
}

}  // namespace
}  // namespace koru::test
