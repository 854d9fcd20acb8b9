#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/cursor.h"
#include "editor/screen.h"
#include "tests/support/session.h"

namespace koru::test {
namespace {

std::string rowOf(std::string text) {
  text.resize(80, ' ');
  return text;
}

const std::string MarkingRow =
    rowOf(" Mark BLOCK -> FINISH with: C)opy  M)Move  D)elete | R)Re-use | <ESC> to abort");
const std::string FinishedCopyRow =
    rowOf("COPY TO? ... navigate to insertion point and type F7 or <RET>  ...  <ESC>=abort");
const std::string PendingCopyRow =
    rowOf("COPY TO? ... navigate to insertion point and type F7,  <RET> ... <ESC> to abort");
const std::string Separator(80, '\xC4');

std::string buffer(const EditorSession& session) {
  const BlockState& block = session.editor.block;
  return std::string(reinterpret_cast<const char*>(block.blockBuffer.data() + 1),
                     static_cast<std::size_t>(block.blockLength));
}

// Runs a script built at run time through the key loop.
void pressAll(EditorSession& session, const std::vector<Keys>& keys) {
  for (const Keys& k : keys) session.keyboard.pushText(k.bytes);
  session.press({});
}

// Runs the keys until the program waits for another one inside a command, so that the screen
// can be read as the user sees it then.
void pressUntilWaiting(EditorSession& session, std::initializer_list<Keys> keys) {
  EXPECT_THROW(session.press(keys), ScriptExhausted);
}

// The cell that shows position p of sequence `slot` in the current window.
const Cell& cellOf(const EditorSession& session, int slot, int p) {
  const int local = p - session.editor.state.windowStart;
  return session.editor.console.cell(
      16 + (local - 1) % 60 + 1,
      session.editor.state.layout.sequenceRow(slot, (local - 1) / 60 + 1));
}

uint8_t markedAttribute(const EditorSession& session) {
  const ColourScheme& c = session.editor.colours;
  return makeAttribute(c.statusForeground | 0x08, c.background);
}

TEST(BlockCopy, FromOneSequenceIntoAnother) {
  EditorSession session;
  session.setResidues(1, "ACGTACGT");
  session.setResidues(2, "TTTT");
  session.press({Right, F7, Right, Right, "c"});
  EXPECT_EQ(buffer(session), "CG");
  EXPECT_TRUE(session.editor.block.copyToMode);
  EXPECT_EQ(session.row(2), FinishedCopyRow);

  session.press({Down, Enter});  // RET inserts while COPY TO is on
  EXPECT_EQ(session.residues(1), "ACGTACGT");
  EXPECT_EQ(session.residues(2), "TTTCGT");
  EXPECT_FALSE(session.editor.block.copyToMode);
  EXPECT_EQ(session.editor.state.currentPosition, 4);  // on the first inserted residue
  EXPECT_EQ(session.row(2), Separator);
  EXPECT_EQ(session.row(4).substr(16, 7), "TTTCGT\x01");

  session.press({CtrlU});
  EXPECT_EQ(session.residues(2), "TTTT");
}

TEST(BlockCopy, TheBufferLivesOnForReuse) {
  EditorSession session;
  session.setResidues(1, "ACGT");
  session.press({F7, Right, "A"});  // A copies as C does
  session.press({CtrlJ, F7});       // appended at the end marker
  EXPECT_EQ(session.residues(1), "ACGTA");
  session.press({Home, F7, "r", F7});
  session.press({Home, F7, "R", CtrlJ, F7});
  EXPECT_EQ(session.residues(1), "AACGTAA");
  EXPECT_EQ(session.editor.block.lastBlockCommand, 'R');
}

TEST(BlockMove, LeavesTheStretchInTheBufferAfterEsc) {
  EditorSession session;
  session.setResidues(1, "ACGTACGT");
  session.press({F7, Right, Right, "M"});
  EXPECT_EQ(session.residues(1), "GTACGT");
  EXPECT_EQ(session.row(3).substr(16, 9), "GTACGT\x01..");
  EXPECT_TRUE(session.editor.block.copyToMode);
  EXPECT_TRUE(session.editor.state.undoable);

  session.press({Esc});
  EXPECT_FALSE(session.editor.block.copyToMode);
  EXPECT_EQ(session.row(2), Separator);
  EXPECT_FALSE(session.editor.state.quitRequested);

  session.press({Home, F7, "R", CtrlJ, F7});
  EXPECT_EQ(session.residues(1), "GTACGTAC");
}

TEST(BlockDelete, TheStretchCanBeReusedElsewhere) {
  EditorSession session;
  session.setResidues(1, "ACGTACGT");
  session.setResidues(2, "TT");
  session.press({Right, F7, Right, Right, Right, Right, "d"});
  EXPECT_EQ(session.residues(1), "ACGT");
  EXPECT_FALSE(session.editor.block.copyToMode);
  EXPECT_EQ(session.row(2), Separator);
  EXPECT_EQ(buffer(session), "CGTA");

  session.press({Down, Home, Right, F7, "R", F7});
  EXPECT_EQ(session.residues(2), "TCGTAT");
  EXPECT_EQ(session.residues(1), "ACGT");
}

TEST(BlockDelete, IsUndoneByCtrlU) {
  EditorSession session;
  session.setResidues(1, "ACGTACGT");
  session.press({Right, F7, Right, Right, "D", CtrlU});
  EXPECT_EQ(session.residues(1), "ACGTACGT");
  EXPECT_EQ(session.editor.state.cursorColumn, 2);
}

// Each marking key from position `start` of a sequence of `length` residues, finished with C.
struct MarkCase {
  const char* name;
  int length;
  int start;
  std::vector<Keys> keys;
  int expectedBlock;
};

class Marking : public testing::TestWithParam<MarkCase> {};

TEST_P(Marking, TakesTheResiduesTheKeySays) {
  const MarkCase& c = GetParam();
  EditorSession session;
  std::string residues;
  for (int i = 0; i < c.length; ++i) residues += "ACGT"[i % 4];
  session.setResidues(1, residues);
  goToPosition(session.editor, c.start);
  std::vector<Keys> script = {F7};
  script.insert(script.end(), c.keys.begin(), c.keys.end());
  script.push_back("C");
  pressAll(session, script);
  EXPECT_EQ(session.editor.block.blockLength, c.expectedBlock);
  EXPECT_EQ(buffer(session), residues.substr(c.start - 1, c.expectedBlock));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, Marking,
    testing::Values(
        // The end marker is never taken.
        MarkCase{"RightStopsAtTheEnd", 4, 1, {Right, Right, Right, Right, Right, Right}, 4},
        MarkCase{"CtrlRightStopsAtTheEnd", 4, 2, {CtrlRight}, 3},
        MarkCase{"EndStopsAtTheEnd", 4, 1, {End}, 4},
        MarkCase{"DownStopsAtTheEnd", 4, 1, {Down}, 4},
        MarkCase{"PgDnStopsAtTheEnd", 4, 1, {PgDn, PgDn}, 4},
        MarkCase{"CtrlRightTakesTen", 100, 5, {CtrlRight}, 10},
        MarkCase{"EndTakesColumn60", 100, 5, {End}, 56},
        MarkCase{"EndOnColumn60TakesOne", 100, 60, {End}, 1},
        MarkCase{"DownTakesSixty", 100, 5, {Down}, 60},
        MarkCase{"PgDnStopsOnThePagesLastPosition", 1000, 1, {PgDn}, 659},
        MarkCase{"PgDnAgainTurnsThePage", 2000, 1, {PgDn, PgDn}, 1319},
        MarkCase{"OneResidueLeavesPerLeft", 100, 1, {Right, Right, Right, Right, Left, Left}, 2},
        MarkCase{"LeftStopsAtMarkStart", 100, 3, {Right, Left, Left, Left}, 0},
        MarkCase{"HomeOnTheStartingLineEmptiesTheBlock", 100, 3, {Right, Right, Home}, 0},
        MarkCase{"HomeOnALaterLine", 200, 5, {Down, Right, Right, Home}, 56},
        MarkCase{"OtherTwoByteKeysDoNothing", 100, 1, {Right, F7, Up, PgUp, Right}, 2}),
    [](const testing::TestParamInfo<MarkCase>& info) { return info.param.name; });

TEST(Marking, ShowsTheMarkedStretchOnTheNewPage) {
  EditorSession session;
  session.setResidues(1, std::string(700, 'A'));
  pressUntilWaiting(session, {F7, PgDn, PgDn});
  EXPECT_EQ(session.editor.state.windowStart, 660);
  EXPECT_EQ(session.editor.state.currentPosition, 701);
  EXPECT_EQ(session.row(2), MarkingRow);
  const uint8_t marked = markedAttribute(session);
  EXPECT_EQ(cellOf(session, 1, 661).attribute, marked);
  EXPECT_EQ(cellOf(session, 1, 700).attribute, marked);
  EXPECT_NE(cellOf(session, 1, 701).attribute, marked);
}

TEST(Marking, LeftTurnsThePageBackAndKeepsTheRestMarked) {
  EditorSession session;
  session.setResidues(1, std::string(700, 'A'));
  pressUntilWaiting(session, {F7, PgDn, Right, Left});
  EXPECT_EQ(session.editor.state.windowStart, 0);
  EXPECT_EQ(session.editor.state.currentPosition, 660);
  EXPECT_EQ(session.editor.block.markEnd, 660);
  const uint8_t marked = markedAttribute(session);
  EXPECT_EQ(cellOf(session, 1, 1).attribute, marked);
  EXPECT_EQ(cellOf(session, 1, 659).attribute, marked);
  EXPECT_NE(cellOf(session, 1, 660).attribute, marked);
}

// After the window was scrolled by a line (61 .. 720), PgDn still marks to the end of the page.
TEST(Marking, PgDnAfterALineScrollStopsAtThePagesEnd) {
  EditorSession session;
  const std::string residues(1000, 'A');
  session.setResidues(1, residues);
  pressAll(session, {CtrlEnd, Down, Up, Home});  // window 61 .. 720, the cursor on 601
  ASSERT_EQ(session.editor.state.windowStart, 60);
  ASSERT_EQ(session.editor.state.currentPosition, 601);
  pressAll(session, {F7, PgDn, "C"});
  EXPECT_EQ(session.editor.state.currentPosition, 660);
  EXPECT_EQ(session.editor.block.blockLength, 59);
}

TEST(Marking, PgDnMarksToTheEndOf21FullSequences) {
  EditorSession session;
  const std::string residues(18000, 'G');
  for (int slot = 1; slot <= 21; ++slot) session.setResidues(slot, residues);
  std::vector<Keys> script = {F7};
  script.insert(script.end(), 301, PgDn);  // the last one finds no page to turn to
  script.push_back("C");
  pressAll(session, script);
  // The cursor cannot pass position 18,000, the last one a 21-sequence screen shows.
  EXPECT_EQ(session.editor.block.blockLength, 17999);
  EXPECT_EQ(session.editor.state.currentPosition, 18000);
  EXPECT_EQ(session.editor.state.currentPage, 300);
  EXPECT_EQ(session.row(2), FinishedCopyRow);
}

// Marking with the keys waiting draws the pages it turns only at the end: it must leave the screen
// and the block that the same keys leave when every frame is shown, in the text colours and the
// residue colours, and after a deletion that changes the record the rows were drawn from.
TEST(Marking, KeysThatWaitLeaveTheScreenThatKeysOneAtATimeLeave) {
  std::vector<Keys> moves = {F7};
  for (const Keys& key : {PgDn, Right, PgDn, Down, Left, Left, PgDn, End, Home, CtrlRight, PgDn})
    moves.push_back(key);
  moves.insert(moves.end(), 40, PgDn);
  for (const char* argument : {"e", "er"})
    for (const Keys& finish : {Keys("C"), Keys("D"), Esc}) {
      std::vector<Keys> script = moves;
      script.push_back(finish);
      std::string outcomes[2];
      for (const bool everyFrame : {false, true}) {
        EditorSession session({argument});
        for (int slot = 1; slot <= 5; ++slot) {
          std::string residues;
          for (int i = 0; i < (slot == 3 ? 2500 : 3004); ++i)
            residues += "ACGTN"[(i * 7 + i / 5 + slot) % 5];
          session.setResidues(slot, residues);
        }
        pressAll(session, {Down, Down});
        goToPosition(session.editor, 100);
        std::string seen;
        if (everyFrame) session.keyboard.beforeEachKey = [&] { seen = session.screen(); };
        pressAll(session, script);
        EXPECT_EQ(session.editor.block.markEnd, 2501) << argument;
        EXPECT_EQ(session.rowNotShowingItsResidues(), "") << argument << " " << finish.bytes;
        // The rows were drawn when the marking ended: a record changed now does not show.
        std::fill_n(&session.sequence(1).residues[1], 3000, 'X');
        outcomes[everyFrame] = session.screen() + session.residues(3);
      }
      EXPECT_EQ(outcomes[0], outcomes[1]) << argument << " " << finish.bytes;
    }
}

TEST(Marking, BeyondTheEndIsRefused) {
  EditorSession session;
  session.setResidues(1, "ACGT");
  session.press({CtrlJ, F7});
  EXPECT_EQ(session.editor.state.messageText, "You are beyond the end of sequence");
  EXPECT_FALSE(session.editor.block.copyToMode);
  EXPECT_EQ(session.row(2), Separator);
}

TEST(Marking, EscOrRetAbandonsAndEmptiesTheBuffer) {
  for (const Keys& abandon : {Esc, Enter}) {
    EditorSession session;
    session.setResidues(1, "ACGT");
    session.press({F7, Right, "C", Esc});
    session.press({F7, Right, Right, abandon});
    EXPECT_EQ(session.editor.block.blockLength, 0);
    EXPECT_FALSE(session.editor.block.copyToMode);
    EXPECT_FALSE(session.editor.state.protectMode);
    EXPECT_EQ(session.row(3).substr(16, 5), "ACGT\x01");
    EXPECT_EQ(cellOf(session, 1, 1).attribute,
              makeAttribute(15, session.editor.colours.background));

    // R arms COPY TO with nothing to insert; F7 then does nothing until ESC.
    session.press({F7, "R"});
    EXPECT_TRUE(session.editor.block.copyToMode);
    EXPECT_EQ(session.row(2), Separator);
    session.press({F7, Enter});
    EXPECT_EQ(session.residues(1), "ACGT");
    EXPECT_TRUE(session.editor.block.copyToMode);
    session.press({Esc});
    EXPECT_FALSE(session.editor.block.copyToMode);
  }
}

TEST(Marking, ReuseBeforeAnyBlockEndsTheMarking) {
  EditorSession session;
  session.setResidues(1, "ACGT");
  session.press({F7, Right, "r"});
  EXPECT_FALSE(session.editor.block.copyToMode);
  EXPECT_EQ(session.row(2), Separator);
  EXPECT_EQ(session.residues(1), "ACGT");
}

// Every way of leaving the marking without an insertion pending draws the separator as ESC in
// COPY TO mode does: bright, in the colours the residues were just drawn in.
TEST(Marking, WithNothingPendingTheSeparatorLooksAsAfterEsc) {
  const std::vector<std::vector<Keys>> endings = {
      {F7, Right, "D"},       // deleted
      {F7, "C"},              // nothing marked
      {F7, Right, "r"},       // R before any block
      {F7, Right, "C", Esc},  // COPY TO cancelled
  };
  for (const std::vector<Keys>& keys : endings) {
    EditorSession session;
    session.setResidues(1, "ACGT");
    pressAll(session, keys);
    ASSERT_EQ(session.row(2), Separator);
    const ColourScheme& c = session.editor.colours;
    for (int column = 1; column <= 80; ++column)
      EXPECT_EQ(session.editor.console.cell(column, 2).attribute,
                makeAttribute(c.textForeground | 0x08, c.background))
          << "column " << column << " after " << keys.size() << " keys";
  }
}

TEST(Marking, AnotherFinishKeyCopiesAndTheMarkingGoesOn) {
  EditorSession session;
  session.setResidues(1, "ACGTACGT");
  // x copies AC; the marking goes on and R then arms that copy, not the four residues marked.
  session.press({F7, Right, Right, "x", Right, Right, "R"});
  EXPECT_EQ(buffer(session), "AC");
  EXPECT_TRUE(session.editor.block.copyToMode);
  session.press({CtrlJ, F7});
  EXPECT_EQ(session.residues(1), "ACGTACGTAC");
}

TEST(Marking, CopyAfterAnEmptyFinishStillArmsCopyTo) {
  EditorSession session;
  session.setResidues(1, "ACGT");
  session.press({F7, "x", Right, Right, "C"});
  EXPECT_TRUE(session.editor.block.copyToMode);
  EXPECT_EQ(session.row(2), FinishedCopyRow);
  session.press({CtrlJ, F7});
  EXPECT_EQ(session.residues(1), "ACGTAC");
}

TEST(CopyTo, TheEditorKeepsWorkingWhileItIsPending) {
  EditorSession session;
  session.setResidues(1, "ACGT");
  session.press({F7, Right, "C", CtrlJ, "G", Ins, Ins});  // typing still works
  EXPECT_EQ(session.residues(1), "ACGTG");
  EXPECT_TRUE(session.editor.block.copyToMode);
  EXPECT_EQ(session.row(2), PendingCopyRow);
  session.press({Enter});
  EXPECT_EQ(session.residues(1), "ACGTGA");
  EXPECT_FALSE(session.editor.state.protectMode);
}

TEST(CopyTo, RefusalsKeepItOn) {
  struct Refusal {
    std::string start;
    std::vector<Keys> toInsertionPoint;
    std::string message;
  };
  const std::vector<Refusal> refusals = {
      {std::string(17990, 'A'), {}, "The insertion is to big to fit."},
      {"ACGT", {End}, "You can't insert beyond the end of a sequence."},
  };
  for (const Refusal& r : refusals) {
    EditorSession session;
    session.setResidues(1, r.start);
    session.press({F7, CtrlRight, "C"});
    session.editor.state.messageText.clear();
    for (const Keys& k : r.toInsertionPoint) session.press({k});
    session.press({F7});
    EXPECT_EQ(session.editor.state.messageText, r.message);
    EXPECT_EQ(session.residues(1), r.start);
    EXPECT_TRUE(session.editor.block.copyToMode);
    EXPECT_EQ(session.row(2), PendingCopyRow);
  }
}

TEST(CopyTo, FillsASequenceToExactly18000) {
  EditorSession session;
  session.setResidues(1, std::string(17989, 'A'));
  session.press({F7, CtrlRight, "C", F7});
  EXPECT_EQ(session.editor.table[1].length, MaxLength);
  EXPECT_EQ(residueAt(session.editor.table[1], MaxLength), EndMarker);
}

}  // namespace
}  // namespace koru::test
