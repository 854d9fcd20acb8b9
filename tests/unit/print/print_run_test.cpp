// The lines of a print-out: what they hold, how they are numbered. Whole print-outs, page layout
// included, are compared with files in the integration tests.
#include "print/print_run.h"

#include <gtest/gtest.h>

#include <vector>

#include "print/print_run_command.h"
#include "tests/support/session.h"

namespace koru::test {
namespace {

struct Workspace {
  EditorSession session;
  PrintSettings& settings = printSettings(session.editor);

  SequenceRecord& add(int slot, const std::string& residues, uint8_t type = 'N',
                      const std::string& name = "S") {
    session.setResidues(slot, residues);
    SequenceRecord& record = session.sequence(slot);
    record.type = type;
    record.name = name;
    return record;
  }

  // The printed lines that follow the page header (top margin, title line, empty line).
  std::vector<std::string> groupLines() {
    BytesChannel channel;
    const PrintCharacterClasses classes = printCharacterClasses(session.editor);
    PrintRun run(session.editor.table, settings, classes, channel);
    printWholeRun(run);
    std::vector<std::string> lines;
    const std::string& bytes = channel.bytes();
    for (std::size_t start = 0;;) {
      const std::size_t end = bytes.find("\r\n", start);
      if (end == std::string::npos) break;
      lines.push_back(bytes.substr(start, end - start));
      start = end + 2;
    }
    lines.erase(lines.begin(), lines.begin() + settings.topMargin + 2);
    return lines;
  }
};

std::string blanks(std::size_t n) {
  return std::string(n, ' ');
}

TEST(PrintLine, CountedResiduesByType) {
  struct Case {
    uint8_t type;
    std::string residues;
    std::string number;
  } cases[] = {
      {'N', "ACGTKSacgtnryu", "12"},  // K and S take a column but are not counted
      {'N', "--  --", ""},            // no residue counted: no number
      {'P', "MKVl*X", "3"},           // amino letters of the code, case as it stands
      {'T', "MetLysVal", "3"},        // counted by three
      {'T', "MetLysValA", "3"},      {'T', "MetLysValAl", "4"},
      {'A', "|| |-", "4"},  // every character but the blank
  };
  for (const Case& c : cases) {
    Workspace w;
    w.settings.nameWidth = 0;
    w.settings.lineLength = 20;
    w.add(1, c.residues, c.type);
    const std::string expected = "    " + c.residues + blanks(20 - c.residues.size()) +
                                 (c.number.empty() ? "" : " " + c.number);
    EXPECT_EQ(w.groupLines()[0], expected) << c.residues;
  }
}

TEST(PrintLine, NumbersRunFromTheStartNumberAndRoundHalvesAwayFromZero) {
  Workspace w;
  w.settings.nameWidth = 0;
  w.settings.marginText = "";
  w.settings.lineLength = 60;
  w.add(1, std::string(120, 'A')).startNumber = 101;
  w.add(2, "AC").startNumber = 0.5;            // 1.5 rounds to 2
  w.add(3, "A").startNumber = -1.5;            // -1.5 rounds to -2
  w.add(4, "MetLys", 'T').startNumber = -0.5;  // (-1.5 + 6) / 3 = 1.5 rounds to 2
  const std::vector<std::string> lines = w.groupLines();
  EXPECT_EQ(lines[0], std::string(60, 'A') + " 160");
  EXPECT_EQ(lines[1], "AC" + blanks(58) + " 2");
  EXPECT_EQ(lines[2], "A" + blanks(59) + " -2");
  EXPECT_EQ(lines[3], "MetLys" + blanks(54) + " 2");
  EXPECT_EQ(lines[5], std::string(60, 'A') + " 220");  // after the spacing line
}

// A number that rounds to zero from below is printed as 0, never as -0.
TEST(PrintLine, ANumberThatRoundsToZeroHasNoSign) {
  struct Case {
    uint8_t type;
    std::string residues;
    double startNumber;
    std::string number;
  } cases[] = {
      {'N', "A", -0.3, "0"},    // -0.3 rounds to 0
      {'N', "A", -0.5, "-1"},   // a half rounds away from zero
      {'T', "Met", -2.2, "0"},  // -0.2 / 3 rounds to 0
      {'N', "AC", -1.0, "0"},
  };
  for (const Case& c : cases) {
    Workspace w;
    w.settings.nameWidth = 0;
    w.settings.marginText = "";
    w.settings.lineLength = 4;
    w.add(1, c.residues, c.type).startNumber = c.startNumber;
    EXPECT_EQ(w.groupLines()[0], c.residues + blanks(4 - c.residues.size()) + " " + c.number)
        << c.startNumber;
  }
}

TEST(PrintLine, NumberingOffLeavesTheNumberOut) {
  Workspace w;
  w.add(1, "ACGT").numberingOff = true;
  EXPECT_EQ(w.groupLines()[0], "    S" + blanks(10) + "ACGT" + blanks(56));
}

TEST(PrintLine, NameColumn) {
  const std::string longName = std::string(64, 'n') + "TAIL";
  struct Case {
    int width;
    std::string name;
    std::string column;
  } cases[] = {
      {12, "HUMAN", "HUMAN" + blanks(8)},
      {3, "HUMAN", "HUM "},
      {64, longName, std::string(64, 'n')},  // the separating blank is lost to the cut at 64
      {0, "HUMAN", ""},
  };
  for (const Case& c : cases) {
    Workspace w;
    w.settings.nameWidth = c.width;
    w.settings.lineLength = 4;
    w.add(1, "ACGT", 'N', c.name);
    EXPECT_EQ(w.groupLines()[0], "    " + c.column + "ACGT 4") << c.width;
  }
}

// A byte outside the printable set is left out and the line takes one residue more, which the
// next group prints again at its start.
TEST(PrintLine, AnUnprintableResidueIsLeftOut) {
  Workspace w;
  w.settings.nameWidth = 0;
  w.settings.marginText = "";
  w.settings.groupSpacing = 0;
  w.settings.lineLength = 2;
  w.add(1, "AC[GT");
  w.session.sequence(1).residues[4] = 0x07;
  EXPECT_EQ(w.groupLines(), (std::vector<std::string>{"AC 2", "T  3", "T  4"}));
}

TEST(PrintLine, BlankLinesAreSkippedOnlyWhenAllBlank) {
  Workspace w;
  w.settings.nameWidth = 0;
  w.settings.marginText = "";
  w.settings.groupSpacing = 0;
  w.settings.lineLength = 3;
  w.settings.skipBlankLines = true;
  w.add(1, "ACGTTT");
  w.add(2, "A  --");  // its second line holds gaps only: printed, without a number
  w.add(3, "A");      // its second line is blank: left out
  EXPECT_EQ(w.groupLines(), (std::vector<std::string>{"ACG 3", "A   1", "A   1", "TTT 6", "-- "}));
}

}  // namespace
}  // namespace koru::test
