// At 80 x 25, with no more sequences and residues than the default limits hold, option w shows
// what koru shows without it: the same key scripts give the same screens, cell for cell, after
// every step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/session.h"

namespace koru::test {
namespace {

// The cells of the screen where two sessions differ first, or "" when they show the same.
std::string firstDifference(const EditorSession& a, const EditorSession& b) {
  // The search goes from the top row down and from left to right, and both rows are quoted in
  // full, so that a failure shows the surroundings of the cell as well.
  for (int row = 1; row <= ScreenRows; ++row)
    for (int column = 1; column <= ScreenColumns; ++column)
      if (a.editor.console.cell(column, row) != b.editor.console.cell(column, row))
        return "row " + std::to_string(row) + " column " + std::to_string(column) + ": [" +
               a.row(row) + "] against [" + b.row(row) + "]";
  // The cursor can stand in different places over equal cells, which the loop above can't notice.
  if (a.editor.console.screenCursorColumn() != b.editor.console.screenCursorColumn() ||
      a.editor.console.screenCursorRow() != b.editor.console.screenCursorRow())
    return "the cursor";
  return "";
}

// Stepping by 7 through 13 characters visits them all before repeating, as 7 and 13 share no
// factor, and the slot shifts the start: slot 1 begins with '-', 'G', 'a' (indexes 8, 2, 9), slot
// 2 with 'a'. Neighbouring sequences thus differ, and a screen that shows the wrong slot or
// position stands out.
std::string residuesOf(int slot, int length) {
  std::string residues;
  for (int p = 1; p <= length; ++p) residues += "ACGTTGCA-acgt"[(p * 7 + slot) % 13];
  return residues;
}

struct Script {
  const char* name;
  int sequences;
  int length;
  std::vector<Keys> steps;  // each a whole command: the screens are compared after each
};

TEST(WholeTerminalAtEightyByTwentyFive, ShowsTheSameScreensKeyForKey) {
  // A command that asks for an answer is joined with it into one step, such as AltEquals with 1234
  // and a return, because a step that ends in the middle of a question throws ScriptExhausted.
  const Script scripts[] = {
      {"moving over lines, pages and the window",
       3,
       2000,
       {Right,
        Down,
        Down,
        Down,
        Down,
        Down,
        Down,
        PgDn,
        PgDn,
        CtrlPgDn,
        CtrlPgUp,
        CtrlEnd,
        Down,
        Down,
        Down,
        Up,
        Up,
        CtrlRight,
        CtrlRight,
        CtrlRight,
        CtrlRight,
        CtrlRight,
        End,
        Right,
        CtrlLeft,
        Left,
        CtrlHome,
        Left,
        CtrlJ,
        Home,
        PgUp,
        PgUp,
        Keys(AltEquals.bytes + "1234\r"),
        Keys(AltEquals.bytes + "18000\r")}},
      {"typing in the three modes, gaps and undo",
       3,
       500,
       {"ACGT", Ins,   "tt",   Ins,   Tab,      ShiftTab, Backspace, Del,
        CtrlU,  Enter, "x- =", Enter, CtrlY,    CtrlU,    CtrlE,     CtrlA,
        "[",    "]",   CtrlZ,  CtrlU, AltMinus, F1,       F2}},
      {"blocks, find and replace",
       3,
       900,
       {Keys(F7.bytes + Right.bytes + Right.bytes + Right.bytes + "C"), Down, F7,
        Keys(F7.bytes + End.bytes + Down.bytes + PgDn.bytes + "M"), PgDn, Enter,
        Keys(F8.bytes + "GT\r"), Keys(F8.bytes + "\r"), Keys(F9.bytes + "AN"), CtrlU}},
      {"sequences: create, complement, match, translate, join, move, delete",
       3,
       300,
       {AltC, F5, Down, Keys(F6.bytes + Home.bytes), Up, F4, Keys(AltN.bytes + "NEWNAME\r"),
        Keys(AltM.bytes + "1\r"), Keys(AltF7.bytes + "2\r"), Keys(AltD.bytes + "Y"),
        Keys(AltT.bytes + "P"), CtrlU}},
      {"twenty-one long sequences",
       21,
       17990,
       {CtrlPgDn, CtrlJ, Down, Down, CtrlEnd, Right, Keys(AltEquals.bytes + "9000\r"), Up, Up, Down,
        "ACGT", Keys(AltEquals.bytes + "17980\r"), "AAA", Ins, "CCCCCCCCCCCCCCC", CtrlU}},
  };
  for (const Script& script : scripts) {
    // The option letters differ only in w, so a difference between the screens comes from it.
    EditorSession plain({"e"});
    EditorSession whole({"ew"});
    for (EditorSession* session : {&plain, &whole})
      for (int slot = script.sequences; slot >= 1; --slot)
        session->setResidues(slot, residuesOf(slot, script.length));
    // The starting screens must agree first, or step 1 would be blamed for a difference it did not
    // make.
    ASSERT_EQ(firstDifference(plain, whole), "") << script.name;
    int step = 0;
    for (const Keys& keys : script.steps) {
      ++step;
      try {
        plain.press({keys});
        whole.press({keys});
      } catch (const ScriptExhausted&) {
        FAIL() << script.name << ", step " << step << " waits for more keys";
      }
      // Stops at the first difference, because the steps after it would start from unequal screens
      // and say little about their own keys.
      ASSERT_EQ(firstDifference(plain, whole), "") << script.name << ", step " << step;
    }
  }
}

}  // namespace
}  // namespace koru::test
