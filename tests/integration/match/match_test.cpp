/*
 * Drives the editor with scripted keys to check how two sequences are compared column by column.
 * F6 writes a line of bars above the current sequence where it agrees with its partner, and
 * Shift-F6 writes a line below that shows only what differs. Both then show a score and wait for a
 * key, so most scripts end in Home, a key that ends the wait without changing residues. The checks
 * read the sequence table, the message text and the screen rows. Sequence numbers are read after
 * the command, since a line inserted above the current sequence moves that sequence down by one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/session.h"

namespace koru::test {
namespace {

// Sequences 1 .. n with the given residues and type letters; the cursor on the last one.
void setUpWorkspace(EditorSession& session, const std::vector<std::string>& residues,
                    const std::string& types) {
  // The type letters are indexed along with the residues, so the string needs at least one letter
  // for each sequence.
  for (std::size_t i = 0; i < residues.size(); ++i) {
    session.setResidues(static_cast<int>(i + 1), residues[i]);
    session.sequence(static_cast<int>(i + 1)).type = static_cast<uint8_t>(types[i]);
  }
  // The cursor starts on sequence 1, so n sequences take n - 1 presses of Down, and a single one
  // takes none.
  for (std::size_t i = 1; i < residues.size(); ++i) session.press({Down});
  EXPECT_EQ(session.editor.state.currentSequence, static_cast<int>(residues.size()));
}

// The marks written for a current sequence against the partner directly above it.
struct MarkCase {
  const char* name;
  std::string partner;
  std::string current;
  std::string matchLine;
  std::string differenceLine;
  int score;
};

class Marks : public testing::TestWithParam<MarkCase> {};

// Runs both commands on the same pair in separate sessions, because the line written by the first
// would otherwise become part of the second's workspace. The bars land in slot 2, above the
// current sequence, and the differences in slot 3, below it.
TEST_P(Marks, ShowWhereTheColumnsAgree) {
  const MarkCase& c = GetParam();
  EditorSession match;
  setUpWorkspace(match, {c.partner, c.current}, "NN");
  match.press({F6, Home});
  EXPECT_EQ(match.residues(2), c.matchLine);
  // The score has been wiped from row 24 once the key ended the wait.
  EXPECT_EQ(match.row(24).substr(0, 14), std::string(14, ' '));

  EditorSession difference;
  setUpWorkspace(difference, {c.partner, c.current}, "NN");
  EXPECT_THROW(difference.press({ShiftF6}), ScriptExhausted);  // waits with the score shown
  EXPECT_EQ(difference.residues(3), c.differenceLine);
  // The score stands right-aligned in five columns after the label: a 3 is printed as four blanks
  // and the digit, 13 characters in all.
  EXPECT_EQ(
      difference.row(24).substr(0, 13),
      "SCORE = " + std::string(5 - std::to_string(c.score).size(), ' ') + std::to_string(c.score));
}

// The score equals the number of bars. For ACGT against ACCT the third column differs, so it is
// blank in one line, shows the current sequence's C in the other, and leaves a score of 3. Where
// both have a blank or both have \xDE, the two lines stay blank and nothing is scored, but a '-'
// facing a '-' is marked and counted, which gives A and '-' a score of 2.
INSTANTIATE_TEST_SUITE_P(
    Columns, Marks,
    testing::Values(MarkCase{"OneDiffers", "ACGT", "ACCT", "|| |", "..C.", 3},
                    MarkCase{"CaseIgnored", "ACGT", "acgt", "||||", "....", 4},
                    MarkCase{"GapsAndMarkersDoNotCount", "A \xDE-G", "A \xDE-T", "|  | ", ".  .T",
                             2},
                    MarkCase{"AsLongAsTheShorter", "ACGTAA", "ACG", "|||", "...", 3},
                    MarkCase{"LongerCurrentCutToThePartner", "AC", "ACGT", "||", "..", 2},
                    MarkCase{"EmptyPartner", "", "ACGT", "", "", 0}),
    [](const testing::TestParamInfo<MarkCase>& info) { return info.param.name; });

// The name is built from the numbers after the insertion, so the old sequence 2 appears as #3 and
// stays the current one.
TEST(Match, F6WritesTheLineAboveAndReusesIt) {
  EditorSession session;
  setUpWorkspace(session, {"ACGT", "ACCT"}, "NN");
  session.press({F6, Home});
  ASSERT_EQ(session.editor.table.count, 3);
  const SequenceRecord& line = session.sequence(2);
  EXPECT_EQ(line.type, 'A');
  EXPECT_EQ(line.name, "#1 vs #3");
  EXPECT_TRUE(line.numberingOff);
  EXPECT_EQ(session.residues(3), "ACCT");
  EXPECT_EQ(session.editor.state.currentSequence, 3);
  // Sequence 2 stands on screen row 4, with its residues from column 17 on.
  EXPECT_EQ(session.row(4).substr(0, 16), "  #1 vs #3 A  2\x10");
  EXPECT_EQ(session.row(4).substr(16, 5), "|| |\x01");

  session.setResidues(3, "ACGA");
  // The type A line directly above is overwritten instead of a second one being inserted, so the
  // count stays 3. Only the last column, T against A, now lacks its bar.
  session.press({Down, Down, F6, Home});
  EXPECT_EQ(session.editor.table.count, 3);
  EXPECT_EQ(session.residues(2), "||| ");
  EXPECT_EQ(session.editor.state.currentSequence, 3);
}

// Inserting below the current sequence leaves its number alone, so the name says #2 where F6 would
// say #3.
TEST(Match, ShiftF6WritesTheDifferenceLineBelow) {
  EditorSession session;
  setUpWorkspace(session, {"ACGT", "ACCT"}, "NN");
  session.press({ShiftF6, Home});
  ASSERT_EQ(session.editor.table.count, 3);
  EXPECT_EQ(session.sequence(3).type, 'A');
  EXPECT_EQ(session.sequence(3).name, "#1 vs #2");
  EXPECT_EQ(session.editor.state.currentSequence, 2);
  EXPECT_EQ(session.residues(2), "ACCT");
}

// The key that ends the wait is not swallowed: G is typed into the current sequence, now number 3.
// It forms its own undo step, so one Ctrl-U leaves the match line in place.
TEST(Match, TheKeyAfterTheScoreIsCarriedOut) {
  EditorSession session;
  setUpWorkspace(session, {"ACGT", "ACCT"}, "NN");
  session.press({F6, "G"});
  EXPECT_EQ(session.residues(3), "GACCT");
  EXPECT_EQ(session.row(24).substr(0, 14), std::string(14, ' '));
  session.press({CtrlU});  // the typed residue, not the match, is undone
  EXPECT_EQ(session.residues(3), "ACCT");
  EXPECT_EQ(session.editor.table.count, 3);
}

TEST(Match, PassesOverSequencesOfAnotherType) {
  EditorSession session;
  // The partner is the nearest sequence above with the current type: the N in slot 2 is skipped
  // and MKV in slot 1 is taken. The result still goes directly above the current sequence, which
  // becomes #4.
  setUpWorkspace(session, {"MKV", "ACGT", "MKL"}, "PNP");
  session.press({F6, Home});
  ASSERT_EQ(session.editor.table.count, 4);
  EXPECT_EQ(session.sequence(3).name, "#1 vs #4");
  EXPECT_EQ(session.residues(3), "|| ");

  EditorSession alone;
  setUpWorkspace(alone, {"ACGT", "MKL"}, "NP");
  alone.press({F6});
  EXPECT_EQ(alone.editor.state.messageText, "There is no sequence of type P above sequence # 2.");
  EXPECT_EQ(alone.editor.table.count, 2);
}

// In the third column a blank faces a bar, which counts as a difference and shows the current
// line's bar. F6 refuses type A and adds nothing.
TEST(Match, ShiftF6ComparesMatchLinesWithEachOther) {
  EditorSession session;
  setUpWorkspace(session, {"|| |", "||||"}, "AA");
  session.press({ShiftF6, Home});
  ASSERT_EQ(session.editor.table.count, 3);
  EXPECT_EQ(session.residues(3), "..|.");
  EXPECT_EQ(session.sequence(3).name, "#1 vs #2");

  EditorSession refused;
  setUpWorkspace(refused, {"|| |", "||||"}, "AA");
  refused.press({F6});
  EXPECT_EQ(refused.editor.state.messageText, "You cant't match sequences of type A.");
  EXPECT_EQ(refused.editor.table.count, 2);
}

// Two limits give the same message: a table already holding 21 sequences, and memory one short of
// RecordSize. Neither changes the count.
TEST(Match, NoRoomForTheResult) {
  EditorSession full;
  setUpWorkspace(full, std::vector<std::string>(21, "ACGT"), std::string(21, 'N'));
  full.press({F6});
  EXPECT_EQ(full.editor.state.messageText, "There's not enough room to hold the result.");
  EXPECT_EQ(full.editor.table.count, 21);

  EditorSession starved;
  setUpWorkspace(starved, {"ACGT", "ACCT"}, "NN");
  starved.system.memory = RecordSize - 1;
  starved.press({ShiftF6});
  EXPECT_EQ(starved.editor.state.messageText, "There's not enough room to hold the result.");
  EXPECT_EQ(starved.editor.table.count, 2);
}

TEST(Match, ALineAboveIsReusedEvenWith21Sequences) {
  EditorSession session;
  // Slot 20 gets type A and the others N, so the result needs no new slot and the full table is no
  // obstacle.
  setUpWorkspace(session, std::vector<std::string>(21, "ACGT"), std::string(19, 'N') + "AN");
  session.press({F6, Home});
  EXPECT_EQ(session.editor.table.count, 21);
  EXPECT_EQ(session.residues(20), "||||");
  EXPECT_EQ(session.sequence(20).name, "#19 vs #21");
}

// An empty current sequence writes no line, sets no message and does not wait for a key, unlike an
// empty partner, which yields an empty line and a score of 0.
TEST(Match, EmptySequenceDoesNothing) {
  EditorSession session;
  setUpWorkspace(session, {"ACGT", ""}, "NN");
  session.press({F6});
  EXPECT_EQ(session.editor.table.count, 2);
  EXPECT_EQ(session.editor.state.messageText, "");
}

TEST(Match, OptionAGivesTheLineABlankName) {
  EditorSession session({"ea"});
  setUpWorkspace(session, {"ACGT", "ACCT"}, "NN");
  session.press({F6, Home});
  EXPECT_EQ(session.sequence(2).name, " ");
}

}  // namespace
}  // namespace koru::test
