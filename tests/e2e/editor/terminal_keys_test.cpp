// Keys as a terminal sends them, by their tmux names, through the key decoder into the editor.

#include <cctype>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/editor/real_terminal.h"

namespace koru::e2e {
namespace {

// Builds row 1 as the editor pads it, so a wrong field width fails a test as surely as a wrong
// number. The callers' numbers follow from 60 residues to a line and 660 to a page: position 700
// is column 40 of page 2, as 700 - 660 = 40.
std::string statusLine(int sequence, int position, int column, int page) {
  // One row of 80 columns and the terminating zero.
  char text[81];
  std::snprintf(text, sizeof text,
                "      Sequence %2d             Position %5d    Col %2d           Page %3d",
                sequence, position, column, page);
  return text;
}

TEST_F(RealTerminal, TypesResiduesAndMovesTheCursor) {
  TmuxSession tmux(koru({"e"}));
  ASSERT_TRUE(tmux.waitForRow(25, KeySummary)) << tmux.screenText();
  tmux.typeText("ACGT");
  ASSERT_TRUE(tmux.waitForRow(1, statusLine(1, 5, 5, 1))) << tmux.screenText();
  // Four residues, the end mark and 55 dots fill the 60 columns of the line.
  EXPECT_EQ(tmux.row(3), "           N  1►ACGT☺" + std::string(55, '.'));
  tmux.sendKeys({"Left", "Left"});
  ASSERT_TRUE(tmux.waitForRow(1, statusLine(1, 3, 3, 1))) << tmux.screenText();
  // The cursor is on G, so both characters go in before it and the cursor stays on G, now at
  // position 5.
  tmux.typeText("t-");
  ASSERT_TRUE(tmux.waitForRow(3, "►ACt-GT☺")) << tmux.screenText();
  // Backspace takes the gap to the left of the cursor, then Del takes the G under it: ACt-GT,
  // ACtGT, ACtT.
  tmux.sendKeys({"BSpace", "Delete"});  // Backspace (127) and Del
  ASSERT_TRUE(tmux.waitForRow(3, "►ACtT☺")) << tmux.screenText();
  // One undo brings back the G alone; the gap removed by Backspace stays out.
  tmux.sendKeys({"C-u"});  // undo of the Del
  ASSERT_TRUE(tmux.waitForRow(3, "►ACtGT☺")) << tmux.screenText();
}

TEST_F(RealTerminal, SwitchesTheEntryModeWithInsAndEnter) {
  TmuxSession tmux(koru({"e"}));
  ASSERT_TRUE(tmux.waitForRow(25, KeySummary)) << tmux.screenText();
  // IC is tmux's name for the Insert key. Each mode name takes eight columns with its padding, so
  // the summary directly follows it.
  tmux.sendKeys({"IC"});
  ASSERT_TRUE(tmux.waitForRow(25, "TYPEOVER" + std::string(KeySummary))) << tmux.screenText();
  tmux.sendKeys({"IC"});
  ASSERT_TRUE(tmux.waitForRow(25, " INSERT " + std::string(KeySummary))) << tmux.screenText();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitForRow(25, " PROTECT" + std::string(KeySummary))) << tmux.screenText();
  // The A comes first, so a row with just the gap shows that the A was refused and did not hold up
  // the next key.
  tmux.typeText("A-");  // in PROTECT only gap characters are typed
  ASSERT_TRUE(tmux.waitForRow(3, "►-☺")) << tmux.screenText();
  tmux.sendKeys({"C-m"});  // Ctrl-M is Enter
  ASSERT_TRUE(tmux.waitForRow(25, " INSERT " + std::string(KeySummary))) << tmux.screenText();
}

// Each case starts koru afresh in a terminal of the given type, sends the keys, and expects a
// text on a row.
struct KeyCase {
  // Names the case in failure output and, with punctuation replaced, in the test's name, so it
  // must stay unique after that replacement.
  const char* what;
  std::vector<std::string> keys;  // tmux key names; a name of more than one byte that tmux does
                                  // not know is typed as text
  int row;
  // May be just a part of the row, such as the residues from the arrow to the end mark.
  std::string expected;
  // The terminal type selects how the same bytes are read: F12 does nothing under xterm-256color
  // but asks about deleting under rxvt. Cases that leave it out get this default.
  std::string term = "xterm-256color";
};

// GoogleTest finds this by argument-dependent lookup and prints the label in place of the raw
// bytes of the struct.
void PrintTo(const KeyCase& c, std::ostream* out) {
  *out << c.what;
}

// Inherits SetUp from RealTerminal, so each case is skipped without tmux.
class TwoByteKeys : public RealTerminal, public testing::WithParamInterface<KeyCase> {};

TEST_P(TwoByteKeys, ReachTheEditor) {
  const KeyCase& c = GetParam();
  TmuxOptions options;
  options.term = c.term;
  TmuxSession tmux(koru({"e"}), options);
  // The summary shows that the editor has drawn its screen; keys sent earlier could arrive before
  // it reads them.
  ASSERT_TRUE(tmux.waitForRow(25, KeySummary)) << tmux.screenText();
  // One call for each key keeps the order of the list, with named keys and text to be typed freely
  // mixed.
  for (const std::string& key : c.keys) tmux.sendKeys({key});
  EXPECT_TRUE(tmux.waitForRow(c.row, c.expected)) << c.what << tmux.screenText();
}

// F10, Alt-Q and a lone Esc must all lead to this question.
const std::string Quit = "If you really want to quit you must type a Y";

// Rows 3 and 4 hold the first two sequences. The positions can be worked out: Ctrl-Right goes ten
// on, from 1 to 11; Ctrl-End reaches the end of the eleventh line, 11 x 60 = 660; Ctrl-PgDn lands
// on the first position of page 28, 27 x 660 + 1 = 17821. Alt-E at column 60 leaves 59 spaces
// before the end mark.
INSTANTIATE_TEST_SUITE_P(
    RealTerminal, TwoByteKeys,
    testing::Values(
        KeyCase{"Ctrl-Right", {"C-Right"}, 1, statusLine(1, 11, 11, 1)},
        KeyCase{
            "Ctrl-Right, Ctrl-Left", {"C-Right", "C-Right", "C-Left"}, 1, statusLine(1, 11, 11, 1)},
        KeyCase{"End", {"End"}, 1, statusLine(1, 60, 60, 1)},
        KeyCase{"End, Home", {"End", "Home"}, 1, statusLine(1, 1, 1, 1)},
        KeyCase{"Down", {"Down"}, 1, statusLine(1, 61, 1, 1)},
        KeyCase{"Ctrl-End", {"C-End"}, 1, statusLine(1, 660, 60, 1)},
        KeyCase{"PgDn", {"PPage", "NPage"}, 1, statusLine(1, 661, 1, 2)},
        KeyCase{"Ctrl-PgDn", {"C-NPage"}, 1, statusLine(1, 17821, 1, 28)},
        KeyCase{"Ctrl-PgDn, Ctrl-PgUp", {"C-NPage", "C-PPage"}, 1, statusLine(1, 1, 1, 1)},
        KeyCase{"Shift-Tab", {"BTab"}, 1, statusLine(1, 61, 1, 1)},
        KeyCase{"F10", {"F10"}, 1, Quit}, KeyCase{"Alt-Q", {"M-q"}, 1, Quit},
        KeyCase{"Esc", {"Escape"}, 1, Quit},
        KeyCase{"QUIT refused", {"F10", "n"}, 1, statusLine(1, 1, 1, 1)},
        KeyCase{"Alt-C", {"M-c"}, 1, "CREATE  ...   Insert or Append?"},
        KeyCase{"Alt-C, append", {"M-c", "a"}, 4, "           N  2►☺"},
        KeyCase{"Shift-F4 duplicates", {"a", "S-F4"}, 4, "           N  2►a☺"},
        KeyCase{"Ctrl-F5 capitals", {"a", "c", "Home", "C-F5"}, 3, "►AC☺"},
        KeyCase{"Ctrl-F6 small letters", {"A", "C", "Home", "C-F6"}, 3, "►ac☺"},
        KeyCase{"Alt-minus", {"M--"}, 3, "►▐☺"},
        KeyCase{"Alt-E extends", {"End", "M-e"}, 3, "►" + std::string(59, ' ') + "☺"},
        KeyCase{"Alt-A advances", {"a", "c", "End", "M-a"}, 5, "►c☺"},
        KeyCase{"F2 removes spaces", {"a", "Tab", "c", "Home", "F2"}, 3, "►ac☺"},
        KeyCase{"Alt-F2 removes digits and spaces",
                {"a", "1", "Space", "c", "Home", "M-F2"},
                3,
                "►ac☺"},
        KeyCase{"Alt-N", {"M-n"}, 1, " Please enter a new name for sequence #1."},
        KeyCase{"Alt-B", {"M-b"}, 1, "Please enter a new starting number  (for print-out)."},
        KeyCase{"Alt-W", {"a", "M-w"}, 1, "If you really want to wipe all of your sequences you"},
        KeyCase{"Alt-G", {"M-g"}, 1, " GENETIC CODE "},
        KeyCase{"Alt-=", {"M-="}, 1, "GO-TO   Please enter a new position  >"},
        KeyCase{"Alt-= 700", {"M-=", "7", "0", "0", "Enter"}, 1, statusLine(1, 700, 40, 2)},
        KeyCase{"Alt-F1", {"a", "c", "Home", "M-F1"}, 1, "Insert a SPACE every nth position."},
        KeyCase{"Alt-T", {"M-t"}, 1, "ENTER A NEW TYPE for Sequence #1."},
        KeyCase{"Alt-D", {"a", "M-d"}, 1, "You want to delete sequence # 1 ?"},
        KeyCase{"Alt-F5 reverses", {"a", "M-F5"}, 3, "           N  1◄"},
        KeyCase{"Shift-F5 turns the arrow", {"S-F5"}, 3, "           N  1◄"},
        KeyCase{"Ctrl-J", {"a", "c", "Home", "C-j"}, 1, statusLine(1, 3, 3, 1)},
        KeyCase{"Ctrl-Right in tmux", {"C-Right"}, 1, statusLine(1, 11, 11, 1), "tmux-256color"},
        KeyCase{"Home in screen", {"End", "Home"}, 1, statusLine(1, 1, 1, 1), "screen"},
        KeyCase{"Alt-C in rxvt", {"M-c"}, 1, "CREATE  ...   Insert or Append?", "rxvt-unicode"},
        KeyCase{"Ctrl-F5 on the Linux console", {"a", "Home", "C-F5"}, 3, "►A☺", "linux"},
        // ESC [24~ is Shift-F2 (delete the sequence) in rxvt, F12 elsewhere; a Linux console away
        // from its keymap is taken to have Debian's, where Shift-F2 sends ESC [26~.
        KeyCase{"Shift-F2 on the Linux console",
                {"a", "\x1b[26~"},
                1,
                "You want to delete sequence # 1 ?",
                "linux"},
        KeyCase{"F12 on the Linux console does nothing", {"F12", "a"}, 3, "►a☺", "linux"},
        KeyCase{"Shift-F2 in rxvt", {"a", "F12"}, 1, "You want to delete sequence # 1 ?", "rxvt"},
        KeyCase{"F12 in xterm does nothing", {"F12", "a"}, 3, "►a☺"}),
    [](const testing::TestParamInfo<KeyCase>& info) {
      // GoogleTest accepts only letters, digits and underscores here and rejects duplicates:
      // "Alt-= 700" becomes Alt___700. The cast in the loop matters because isalnum is undefined
      // for negative char values.
      std::string name;
      for (char c : std::string(info.param.what))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

}  // namespace
}  // namespace koru::e2e
