/*
 * Checks the editor's dialogue with the user: messages that wait, the one-line answer, the
 * resource checks, and commands run by key, several of which ask before they act. Some tests queue
 * keys and call the dialogue functions directly; others press whole command sequences, so the main
 * loop reads the command key and the question reads the keys behind it. The session's clock shows
 * how long a wait lasted: it stays at 0 when a waiting key cuts the wait short.
 */
#include "editor/dialogue.h"

#include <gtest/gtest.h>

#include "tests/support/session.h"

namespace koru::test {
namespace {

TEST(Dialogue, MessageWaitIsEndedAndConsumedByAKey) {
  EditorSession session;
  session.queue({F5, "A"});
  showMessage(session.editor, "hello");
  EXPECT_EQ(session.keyboard.size(), 1u);  // both bytes of F5 were taken, "A" is left
  EXPECT_EQ(session.clock.elapsed, 0);
  showMessage(session.editor, "again");
  EXPECT_TRUE(session.keyboard.empty());
  EXPECT_EQ(session.row(25).substr(0, 8), " INSERT ");  // showStatus restored the row
}

TEST(Dialogue, MessageWaitsAtMost1700ms) {
  EditorSession session;
  showMessage(session.editor, std::string(100, 'x'));
  // No key is queued, so the wait runs its full length; the text is cut to the 80 columns of a
  // row.
  EXPECT_EQ(session.clock.elapsed, 1700);
  EXPECT_EQ(session.editor.state.messageText.size(), 80u);
}

TEST(Dialogue, InputInhibitedLeavesTheKeyForTheLoop) {
  EditorSession session;
  session.setResidues(1, "AC");
  // Unlike showMessage, the inhibited notice is ended by the waiting G without consuming it, so
  // the G is still inserted at position 1.
  session.press({Left, "G"});  // Left is refused; G is typed next
  EXPECT_EQ(session.residues(1), "GAC");
  EXPECT_EQ(session.clock.elapsed, 0);
}

// A name typed beyond the answer row is not taken nor shown: the sequence rows stay as they were,
// while typing and after.
TEST(Dialogue, AnAnswerNeverLeavesItsRow) {
  for (const Keys& command : {AltS, AltI, AltO}) {
    EditorSession session;
    session.setResidues(1, "ACGTACGT");
    session.setResidues(2, std::string(700, 'G'));
    auto sequenceRows = [&] {
      std::string rows;
      for (int row = 3; row <= 24; ++row) rows += session.row(row) + "\n";
      return rows;
    };
    const std::string before = sequenceRows();
    EXPECT_THROW(session.press({command, std::string(90, 'x')}), ScriptExhausted);
    // The prompt sign and 79 characters fill the 80 columns; the last 11 of the 90 typed are
    // dropped.
    EXPECT_EQ(session.row(2), ">" + std::string(79, 'x'));
    EXPECT_EQ(sequenceRows(), before);
    session.press({CtrlF, Esc, Enter});  // recalling the previous line cannot overrun either
    EXPECT_EQ(sequenceRows(), before);
  }
}

TEST(Dialogue, LineInputEditingKeys) {
  EditorSession session;
  // Backspace makes abc into ab, d gives abd, two Ctrl-S go back to a, and xy completes axy.
  session.queue({"abc", Backspace, "d", CtrlS, CtrlS, "xy", Enter});
  EXPECT_EQ(readLine(session.editor, 79), "axy");
  // Esc drops zz, each Ctrl-D brings back one character of the previous answer axy, and Q stands
  // in for its third; Ctrl-F then has nothing left to recall.
  session.queue({"zz", Esc, CtrlD, CtrlD, "Q", CtrlF, Enter});
  EXPECT_EQ(readLine(session.editor, 79), "axQ");
  session.queue({"12345678", Enter});
  EXPECT_EQ(readLine(session.editor, 5), "12345");
  session.queue({F1, Enter});  // a two-byte key gives its scan code as a character
  EXPECT_EQ(readLine(session.editor, 5), ";");
}

TEST(Dialogue, ResourceChecks) {
  EditorSession session;
  session.system.memory = RecordSize * 2;
  EXPECT_TRUE(enoughMemory(session.editor, 0));
  EXPECT_TRUE(enoughMemory(session.editor, 2));
  EXPECT_FALSE(enoughMemory(session.editor, 3));
  session.system.disk = 1000;
  EXPECT_TRUE(enoughDiskSpace(session.editor, "file", 999));
  // The free space must exceed the size, so 1000 bytes do not fit in 1000.
  EXPECT_FALSE(enoughDiskSpace(session.editor, "file", 1000));
  // With the free space unknown, even zero bytes are refused.
  session.system.disk.reset();
  EXPECT_FALSE(enoughDiskSpace(session.editor, "file", 0));
}

TEST(Quit, OnlyYQuitsAndATwoByteAnswerIsDropped) {
  EditorSession session;
  // The second F10 answers the question; both its bytes must go, or the second would be left for
  // the main loop as a key of its own.
  session.press({F10, F10});
  EXPECT_FALSE(session.editor.state.quitRequested);
  EXPECT_TRUE(session.keyboard.empty());
  session.press({Esc, "n"});
  EXPECT_FALSE(session.editor.state.quitRequested);
  session.press({AltQ, "y"});
  EXPECT_TRUE(session.editor.state.quitRequested);
}

TEST(GoTo, MovesToTheTypedPositionOrDoesNothing) {
  EditorSession session;
  session.press({AltEquals, "1321", Enter});
  EXPECT_EQ(session.editor.state.currentPosition, 1321);
  EXPECT_EQ(session.editor.state.currentPage, 3);
  // 0 and 18481 lie just outside the range 1 to 18480, which is 28 pages of 660 positions.
  for (const char* text : {"0", "x", "1321", "18481", ""}) {
    session.press({AltEquals, text, Enter});
    EXPECT_EQ(session.editor.state.currentPosition, 1321) << text;
  }
  session.press({AltEquals, "18480", Enter});
  EXPECT_EQ(session.editor.state.currentPosition, 18480);
  EXPECT_EQ(session.editor.state.cursorColumn, 60);
  EXPECT_EQ(session.editor.state.cursorRow, 23);
}

TEST(GoTo, LeadingZerosStillMakeAnInteger) {
  EditorSession session;
  session.press({AltEquals, "0000000000001321", Enter});  // sixteen characters, the most it reads
  EXPECT_EQ(session.editor.state.currentPosition, 1321);
  EXPECT_EQ(session.editor.state.currentPage, 3);
  EXPECT_EQ(parseInteger("+000000000000000000025"), 25);
  EXPECT_EQ(parseInteger("0"), 0);
  EXPECT_FALSE(parseInteger("1000000000000000"));  // sixteen digits
}

TEST(WipeAll, AsksOnlyWhenThereIsSomethingToWipe) {
  EditorSession session;
  session.press({AltW});  // one empty sequence: no question, so no key is read
  EXPECT_TRUE(session.keyboard.empty());
  session.setResidues(2, "ACGT");
  session.press({AltW, "n"});
  EXPECT_EQ(session.editor.table.count, 2);
  session.press({CtrlF2, "Y"});
  EXPECT_EQ(session.editor.table.count, 1);
  // The length includes the end marker, so an empty sequence has length 1.
  EXPECT_EQ(session.sequence(1).length, 1);
}

TEST(Duplicate, PutsAnIdenticalCopyBelowAndMovesOntoIt) {
  EditorSession session;
  session.setResidues(2, "TTTT");
  session.setResidues(1, "ACGT");
  session.sequence(1).name = "first";
  session.press({ShiftF4});
  ASSERT_EQ(session.editor.table.count, 3);
  EXPECT_EQ(session.residues(1), "ACGT");
  EXPECT_EQ(session.residues(2), "ACGT");
  EXPECT_EQ(session.sequence(2).name, "first");
  EXPECT_EQ(session.residues(3), "TTTT");
  EXPECT_EQ(session.editor.state.currentSequence, 2);
}

TEST(SpaceEveryNth, RefusesValuesOutOfRangeWithoutCallingTheSpacing) {
  EditorSession session;
  session.setResidues(1, "ACGT");
  // The undoable flag tells whether the spacing ran: 9000 is refused before the call, 8999 goes
  // through although the sequence has just four residues.
  session.press({AltF1, "9000", Enter});
  EXPECT_FALSE(session.editor.state.undoable);
  session.press({AltF1, "8999", Enter});
  EXPECT_TRUE(session.editor.state.undoable);
}

TEST(SpaceEveryNth, TakesAsManyDigitsAsTheLengthLimitAllows) {
  EditorSession session({"ew"});
  session.setResidues(1, std::string(300000, 'A'));
  session.press({AltF1, "250000", Enter});
  const std::string residues = session.residues(1);
  EXPECT_EQ(residues[250000], ' ');
  // An answer cut to five digits would read 25000 and put a blank here.
  EXPECT_EQ(residues[25000], 'A');
}

}  // namespace
}  // namespace koru::test
