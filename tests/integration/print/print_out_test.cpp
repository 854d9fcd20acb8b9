// Whole print-outs of small workspaces, compared byte for byte with the files in expected/.
#include <gtest/gtest.h>

#include <functional>

#include "print/print_run_command.h"
#include "print/printer_presets.h"
#include "tests/integration/print/print_test_support.h"

namespace koru::test {
namespace {

// Prints small workspaces with printOut and compares the bytes that reach the destination with
// stored print-outs. The parameterised test takes its cases from Fixture, which pairs an expected
// file with a function that fills the session and its settings; the destination is set after that
// function and the run comes last. The other tests build their own sessions for runs that end
// early, repeat, go to the screen or the spooler, fail, or replace a file.
void oneSequenceOnShortPages(EditorSession& session) {
  addSequence(session, 1, "SEQ1", "ACGTACGTACGGGGGCCCCCTTTTT");
  PrintSettings& s = printSettings(session.editor);
  s.nameWidth = 4;
  // The 25 residues fall into lines of 10, 10 and 5, so there are three groups to place on pages
  // of 7 lines.
  s.lineLength = 10;
  s.pageLength = 7;
  s.topMargin = 1;
  s.title = "T";
}

struct Fixture {
  const char* expected;
  std::function<void(EditorSession&)> prepare;
  // GoogleTest finds this by argument-dependent lookup and shows the file name in its reports;
  // without it a Fixture would be shown as raw bytes.
  friend void PrintTo(const Fixture& fixture, std::ostream* out) { *out << fixture.expected; }
};

class PrintOutFile : public ::testing::TestWithParam<Fixture> {};

TEST_P(PrintOutFile, MatchesTheExpectedBytes) {
  ScratchDirectory dir;
  EditorSession session;
  GetParam().prepare(session);
  printSettings(session.editor).destination = dir.path("out.prn");
  ASSERT_TRUE(printOut(session.editor));
  EXPECT_EQ(fileBytes(dir.path("out.prn")), expectedPrintOut(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Workspaces, PrintOutFile,
    ::testing::Values(Fixture{"two_groups.txt", twoSequences},
                      Fixture{"skip_blank_lines.txt",
                              [](EditorSession& session) {
                                twoSequences(session);
                                PrintSettings& s = printSettings(session.editor);
                                s.skipBlankLines = true;
                                s.pageLength = 10;
                                s.title = "Globins";
                                setLeftMargin(s, 2);
                              }},
                      Fixture{"hplj_pages.txt",
                              [](EditorSession& session) {
                                oneSequenceOnShortPages(session);
                                PrintSettings& s = printSettings(session.editor);
                                togglePreset(s, Preset::HpljLandscape);
                                togglePreset(s, Preset::HpljCourier);
                                appendUserCommand(s, "[27]&k2S");
                              }},
                      Fixture{"no_page_breaks.txt",
                              [](EditorSession& session) {
                                oneSequenceOnShortPages(session);
                                printSettings(session.editor).noPageBreaks = true;
                              }},
                      Fixture{"numbering.txt",
                              [](EditorSession& session) {
                                addSequence(session, 1, "dna", "acgtKSRYNU");
                                // Ten letters without a gap, numbered from 101, end at 110.
                                session.sequence(1).startNumber = 101;
                                addSequence(session, 2, "three", "MetLysVal", 'T');
                                addSequence(session, 3, "prot", "MKV-LX", 'P');
                                session.sequence(3).numberingOff = true;
                                PrintSettings& s = printSettings(session.editor);
                                s.lineLength = 12;
                                s.nameWidth = 6;
                                s.topMargin = 0;
                                s.groupSpacing = 0;
                                s.title = "Types";
                              }}),
    [](const auto& info) {
      // Test names take letters and digits, so the extension and the underscores go:
      // two_groups.txt becomes twogroups. The names must stay distinct after that.
      std::string name = info.param.expected;
      name = name.substr(0, name.find('.'));
      std::erase(name, '_');
      return name;
    });

// No group fits on a page: the run ends after one page header instead of writing headers
// until a key is pressed.
TEST(PrintOut, APageTooShortForAnyGroupEndsAfterOneHeader) {
  ScratchDirectory dir;
  EditorSession session;
  twoSequences(session);
  // 5 is the least page length the window accepts; a smaller entry is raised to it.
  printSettings(session.editor).pageLength = 5;
  printSettings(session.editor).destination = dir.path("out.prn");
  ASSERT_TRUE(printOut(session.editor));
  EXPECT_EQ(fileBytes(dir.path("out.prn")), expectedPrintOut("header_only_pages.txt"));
}

TEST(PrintOut, EveryRunNumbersFromTheStartNumbers) {
  ScratchDirectory dir;
  EditorSession session;
  twoSequences(session);
  printSettings(session.editor).destination = dir.path("out.prn");
  ASSERT_TRUE(printOut(session.editor));
  // The file is replaced, so it shows the second run alone. Had the numbers gone on from the first
  // run, LONG would end at 260 instead of 130.
  ASSERT_TRUE(printOut(session.editor));
  EXPECT_EQ(fileBytes(dir.path("out.prn")), expectedPrintOut("two_groups.txt"));
  EXPECT_EQ(session.sequence(1).runningNumber, 130);
}

TEST(PrintOut, ConPrintsIntoThePrintingWindow) {
  EditorSession session;
  twoSequences(session);
  // Set here in lower case, past the window, which would store CON; printOut has to know the name
  // in this form too.
  printSettings(session.editor).destination = "con";
  ASSERT_TRUE(printOut(session.editor));
  EXPECT_EQ(session.row(1).substr(0, 58),
            "\xDA\xC4   PRINTING to con ..... TYPE ANY KEY TO INTERRUPT *   \xC4");
  EXPECT_EQ(session.row(24)[0], '\xC0');
  // From the top margin on, as in a file; a line longer than the window goes on on the next row.
  EXPECT_EQ(insideRow(session, 2), "");
  // 4 blanks of margin, a name field of 10 and one blank put the first residue at offset 15. 60
  // residues then end at offset 74, and the number follows from 75.
  EXPECT_EQ(insideRow(session, 6).substr(0, 25), "    LONG       ACGTACGTAC");
  EXPECT_EQ(insideRow(session, 6).substr(75), " 60");
  EXPECT_EQ(insideRow(session, 7),
            "    SHORT      TTTTTAAAAATTTTTAAAAATTTTTAAAAATTTTTAAAAATTTTT                45");
  // The row holds 78 characters, so from offset 75 there is room for a blank and two digits: 130
  // is split, its 0 going to the next row.
  EXPECT_EQ(insideRow(session, 13).substr(75), " 13");
  EXPECT_EQ(insideRow(session, 14), "0");
  EXPECT_EQ(insideRow(session, 17), "\x0C");  // the form feed, as its glyph
}

TEST(PrintOut, PrnGoesToTheSpooler) {
  ScratchDirectory bin;
  const std::string received = bin.path("received");
  writeFileBytes(bin.path("lpr"), "#!/bin/sh\ncat > '" + received + "'\n");
  std::filesystem::permissions(bin.path("lpr"), std::filesystem::perms::owner_all);
  // The script is found before any real lpr, and the system directories stay in the path because
  // it calls cat.
  SearchPathForTest path(bin.directory() + ":/usr/bin:/bin");
  EditorSession session;
  twoSequences(session);
  printSettings(session.editor).destination = "prn";
  // The received file is read straight after, so printOut has to return after the spooler has
  // finished.
  ASSERT_TRUE(printOut(session.editor));
  EXPECT_EQ(fileBytes(received), expectedPrintOut("two_groups.txt"));
}

TEST(PrintOut, FailsWhereNoSpoolerOrFileCanBeReached) {
  ScratchDirectory empty;
  SearchPathForTest path(empty.directory());
  EditorSession session;
  twoSequences(session);
  // No lpr in the path, a parent directory that does not exist, and a directory in place of a
  // file.
  for (const std::string& destination :
       {std::string("PRN"), empty.path("missing/out.prn"), empty.directory()}) {
    printSettings(session.editor).destination = destination;
    EXPECT_FALSE(printOut(session.editor)) << destination;
  }
}

TEST(PrintOut, AnExistingFileIsReplacedWhole) {
  ScratchDirectory dir;
  EditorSession session;
  twoSequences(session);
  // Longer than the print-out, so a file opened without being emptied would keep a tail of x.
  writeFileBytes(dir.path("out.prn"), std::string(5000, 'x'));
  printSettings(session.editor).destination = dir.path("out.prn");
  ASSERT_TRUE(printOut(session.editor));
  EXPECT_EQ(fileBytes(dir.path("out.prn")), expectedPrintOut("two_groups.txt"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.directory()), {}), 1);
}

}  // namespace
}  // namespace koru::test
