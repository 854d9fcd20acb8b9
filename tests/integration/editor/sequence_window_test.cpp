// With option w the workspace holds more sequences than the rows: the screen shows one line group
// of as many as fit, a window onto the sequences that the cursor keys and four keys of its own
// move, and the status line says which ones it shows.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor/screen.h"
#include "tests/support/session.h"
#include "tests/support/temp_dir.h"

namespace koru::test {
namespace {

// A control code is the letter's place in the alphabet, so L is 12. Ctrl-L and Ctrl-T go to the
// last and the first sequence, Ctrl-N and Ctrl-P a screenful on and back.
const Keys CtrlL = Keys::byte(12), CtrlN = Keys::byte(14), CtrlP = Keys::byte(16),
           CtrlT = Keys::byte(20);

// The sequence number that a screen row's label shows.
int labelNumber(const EditorSession& session, int row) {
  // The width comes from the layout because the field grows with the sequence count. std::stoi
  // skips the blanks before a short number and throws when the field holds no number, so the row
  // has to be a sequence's.
  const ScreenLayout& layout = session.editor.state.layout;
  return std::stoi(session.row(row).substr(NumberColumn - 1, layout.numberWidth));
}

TEST(SequenceWindow, ShowsAsManySequencesAsFitOverOneRuler) {
  EditorSession session({"ew"});
  session.fillWorkspace(60, 200);
  const ScreenLayout& layout = session.editor.state.layout;
  // 21 sequence rows and one ruler row use up the 22 rows from 3 to 24, which leaves room for a
  // single group.
  EXPECT_EQ(layout.shownCount, 21);
  EXPECT_EQ(layout.linesPerScreen, 1);
  EXPECT_EQ(labelNumber(session, 3), 1);
  EXPECT_EQ(labelNumber(session, 23), 21);
  // The literal is split because a hex escape takes in every hex digit after it: the 1 and 0 would
  // become part of the last \xC4.
  EXPECT_EQ(session.row(24).substr(16, 10),
            "\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
            "10\xD9");
  EXPECT_EQ(session.row(1).substr(6, 24), "Sequence  1 (1-21 of 60)");
  EXPECT_EQ(session.rowNotShowingItsResidues(), "");
}

TEST(SequenceWindow, UpAndDownScrollItByOneAtItsEdges) {
  EditorSession session({"ew"});
  session.fillWorkspace(60, 200);
  for (int i = 0; i < 20; ++i) session.press({Down});
  EXPECT_EQ(session.editor.state.currentSequence, 21);
  EXPECT_EQ(session.editor.state.layout.firstShown, 1);
  // The cursor is on the window's last row, so this Down has to scroll: the window goes from 1-21
  // to 2-22 and the cursor stays in row 23. The two Rights show that the position survives.
  session.press({Right, Right, Down});
  const EditorState& s = session.editor.state;
  EXPECT_EQ(s.currentSequence, 22);
  EXPECT_EQ(s.currentPosition, 3);
  EXPECT_EQ(s.cursorRow, 23);
  EXPECT_EQ(labelNumber(session, 3), 2);
  EXPECT_EQ(labelNumber(session, 23), 22);
  EXPECT_EQ(session.row(1).substr(6, 24), "Sequence 22 (2-22 of 60)");
  EXPECT_EQ(session.rowNotShowingItsResidues(), "");
  for (int i = 0; i < 20; ++i) session.press({Up});
  // Twenty Ups lead from 22 to 2, the window's top row. This one scrolls the window back to 1-21.
  session.press({Up});
  EXPECT_EQ(s.currentSequence, 1);
  EXPECT_EQ(s.cursorRow, 3);
  EXPECT_EQ(s.currentPosition, 3);
  EXPECT_EQ(labelNumber(session, 23), 21);
  session.press({Up});  // sequence 1 on its first line: nothing moves
  EXPECT_EQ(s.currentSequence, 1);
  EXPECT_EQ(s.windowStart, 0);
}

Keys repeated(const Keys& key, int times) {
  std::string bytes;
  for (int i = 0; i < times; ++i) bytes += key.bytes;
  return Keys(bytes);
}

TEST(SequenceWindow, ItsKeysMoveItAScreenfulOrToTheEnds) {
  struct Case {
    const char* name;
    Keys before;  // from sequence 1, the window on 1 to 21
    Keys key;
    int current, firstShown;
  };
  // Window and cursor both move by 21 and stop at the ends. From 6, Ctrl-N gives 27 with 22 on
  // top; from 46 in 26-46, Ctrl-P gives 25 with 5 on top. 46 + 21 is past 60, so the cursor stops
  // at 60 and the window at 40, the last start that still fills 21 rows.
  const Case cases[] = {
      {"a screenful on", repeated(Down, 5), CtrlN, 27, 22},
      {"a screenful back", repeated(Down, 45), CtrlP, 25, 5},  // from 26 to 46
      {"a screenful on, short of one", repeated(Down, 45), CtrlN, 60, 40},
      {"on at the last screenful: the last one", repeated(Up, 4), CtrlN, 60, 40},
      {"back at the first screenful: the first one", repeated(Down, 5), CtrlP, 1, 1},
      {"the last sequence", repeated(Down, 3), CtrlL, 60, 40},
      {"the first sequence", repeated(Down, 45), CtrlT, 1, 1},
  };
  for (const Case& c : cases) {
    EditorSession session({"ew"});
    session.fillWorkspace(60, 200);
    // Position 4 differs from the starting position, so a window key that reset the column would
    // be noticed.
    session.press({Right, Right, Right});
    // Cases that begin with Up count from the last sequence, since Up at sequence 1 moves nothing:
    // four Ups from 60 give 56.
    if (c.before.bytes.starts_with(Up.bytes)) session.press({CtrlL});
    session.press({c.before, c.key});
    const EditorState& s = session.editor.state;
    EXPECT_EQ(s.currentSequence, c.current) << c.name;
    EXPECT_EQ(s.layout.firstShown, c.firstShown) << c.name;
    EXPECT_EQ(s.currentPosition, 4) << c.name;
    EXPECT_EQ(labelNumber(session, s.cursorRow), c.current) << c.name;
    EXPECT_EQ(session.rowNotShowingItsResidues(), "") << c.name;
  }
}

TEST(SequenceWindow, WithAllSequencesShownItsKeysOnlyMoveTheCursor) {
  EditorSession session({"ew"});
  session.fillWorkspace(5, 200);
  session.press({Down, Right, CtrlL});
  EXPECT_EQ(session.editor.state.currentSequence, 5);
  EXPECT_EQ(session.editor.state.currentPosition, 2);
  session.press({CtrlT});
  EXPECT_EQ(session.editor.state.currentSequence, 1);
  EXPECT_EQ(session.row(1).substr(6, 12), "Sequence  1 ");  // no window to tell of
}

TEST(SequenceWindow, WithoutOptionWItsKeysDoNothing) {
  EditorSession session({"e"});
  session.fillWorkspace(5, 200);
  session.press({Down, Down});
  // The whole screen is compared, so a change in the status line or the labels would show as well
  // as a moved cursor.
  const std::string before = session.screen();
  session.press({CtrlL, CtrlT, CtrlN, CtrlP});
  EXPECT_EQ(session.screen(), before);
  EXPECT_EQ(session.editor.state.currentSequence, 3);
}

TEST(SequenceWindow, TheNumberFieldGrowsWithTheCount) {
  EditorSession session({"ew"});
  session.fillWorkspace(1500, 200);
  session.press({CtrlL});
  const ScreenLayout& layout = session.editor.state.layout;
  EXPECT_EQ(layout.numberWidth, 4);
  // Two more digits than the usual two push the residues from column offset 16 to 18. A line still
  // holds 60, as 78 columns fit in 80.
  EXPECT_EQ(layout.residueColumn, 18);
  EXPECT_EQ(layout.residuesPerLine, 60);
  // 1501 % 4 is 1, which picks C as the first residue of sequence 1500.
  EXPECT_EQ(session.row(23).substr(0, 19),
            "     S1500 N 1500\x10" + std::string(1, "ACGT"[1501 % 4]));
  EXPECT_EQ(session.row(1).substr(6, 34), "Sequence 1500 (1480-1500 of 1500) ");
  EXPECT_EQ(session.rowNotShowingItsResidues(), "");
}

TEST(SequenceWindow, CommandsThatMoveTheCursorToASequenceBringItIntoView) {
  EditorSession session({"ew"});
  session.fillWorkspace(60, 200);
  session.press({CtrlL, AltC, "A"});  // a new sequence appended after the last
  EXPECT_EQ(session.editor.table.count, 61);
  EXPECT_EQ(session.editor.state.currentSequence, 61);
  EXPECT_TRUE(session.editor.state.layout.shows(61));
  EXPECT_EQ(labelNumber(session, session.editor.state.cursorRow), 61);
  session.press({CtrlT, AltM, "50", Enter});  // sequence 1 moved to place 50
  // Ctrl-T had left the window on 1-21, so place 50 was out of view until the move brought it in.
  EXPECT_EQ(session.editor.state.currentSequence, 50);
  EXPECT_EQ(session.sequence(50).name, "S1");
  EXPECT_EQ(labelNumber(session, session.editor.state.cursorRow), 50);
  EXPECT_EQ(session.rowNotShowingItsResidues(), "");
}

TEST(SequenceWindow, TenThousandSequencesOfAFileAreOpenedWhole) {
  const TempDir directory("koru-window");
  std::string fasta;
  for (int i = 1; i <= 10000; ++i)
    fasta += ">n" + std::to_string(i) + "\nACGT" +
             std::string(static_cast<std::size_t>(i % 50), 'G') + "\n";
  const std::string path = directory.write("many.fasta", fasta);
  EditorSession session({"ew", path});
  ASSERT_EQ(session.editor.table.count, 10000);
  EXPECT_EQ(session.editor.state.layout.numberWidth, 5);
  session.press({CtrlL});
  const EditorState& s = session.editor.state;
  EXPECT_EQ(s.currentSequence, 10000);
  // The A stands in a literal of its own because it is a hex digit and would otherwise be read as
  // part of \x10.
  EXPECT_EQ(session.row(s.cursorRow).substr(0, 20),
            "    n10000 N 10000\x10"
            "A");
  EXPECT_EQ(session.row(1).substr(6, 37), "Sequence 10000 (9980-10000 of 10000) ");
  // Two screenfuls back from 10000 are 9958, the bottom row of the window 9938-9958, so the Up to
  // 9957 moves the cursor without scrolling.
  session.press({CtrlP, CtrlP, Up});
  EXPECT_EQ(s.currentSequence, 9957);
  EXPECT_EQ(session.rowNotShowingItsResidues(), "");
}

}  // namespace
}  // namespace koru::test
