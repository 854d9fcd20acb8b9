/*
 * Checks how the help viewer pages and takes keys, how the help file is found or asked for, and
 * what the shipped file holds. Test files have numbered lines, so the text of a row tells which
 * line of the file it shows. The edit help is reached by its key through processKey, the print
 * help by calling showHelp; either way the run stops when the script has no more keys, and the
 * page on the screen is the one waiting. The path of the help file stays in the session's editor,
 * and some tests run the help again to see that it was kept.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/key_loop.h"
#include "editor/second_keys.h"
#include "print/help_viewer.h"
#include "print/print_commands.h"
#include "tests/support/not_regular_file.h"
#include "tests/support/session.h"
#include "tests/support/temp_dir.h"

namespace koru::test {
namespace {

const std::string FirstHeading =
    "      HELP  Window       F3 for more      or     any other key quit";
const std::string EditSecondHeading =
    "EDIT HELP        Page 2      strike F3 for more or any key to quit";
const std::string PrintSecondHeading =
    "PRINT HELP      Page 2                   strike any key quit";
const std::string EditThirdHeading =
    "HELP Window      Page 3                   strike any key quit";
// Round brackets are needed: in braces, 80 and the line character would make a string of two
// characters.
const std::string Separator(80, '\xc4');

std::string padded(const std::string& text) {
  // The text must not be longer than 80 characters, or the unsigned subtraction wraps and the
  // string constructor throws.
  return text + std::string(80 - text.size(), ' ');
}

// The lines "line first" to "line last" of a help file, ended by CR LF.
std::string numberedHelp(int last, int first = 1) {
  std::string text;
  for (int n = first; n <= last; ++n) text += "line " + std::to_string(n) + "\r\n";
  return text;
}

void queueAll(EditorSession& session, const std::vector<Keys>& keys) {
  for (const Keys& key : keys) session.queue({key});
}

// Runs the keys until the program waits for one more: the screen is then the one the user reads.
void pressUntilWaiting(EditorSession& session, const std::vector<Keys>& keys) {
  queueAll(session, keys);
  // A command may read further keys itself: the help opened by F3 takes the next F3 as its page
  // key. The exception is the usual end here and leaves the page drawn. If the last key ends a
  // command instead, the loop simply finds the script empty.
  try {
    while (!session.keyboard.empty()) processKey(session.editor, session.keyboard.readKey());
  } catch (const ScriptExhausted&) {
  }
}
// Returns in the same way whether the help still waits or was ended by a key, so the caller has to
// tell from the screen.
void showHelpUntilWaiting(EditorSession& session, HelpMode mode, const std::vector<Keys>& keys) {
  queueAll(session, keys);
  try {
    showHelp(session.editor, mode);
  } catch (const ScriptExhausted&) {
  }
}

struct HelpSession : EditorSession {
  TempDir dir;
  // The 130 lines are more than the five pages of 23 lines need, so a page that starts or ends in
  // the wrong place shows a wrong number and not a blank.
  HelpSession(const std::string& file = numberedHelp(130)) {
    editor.helpFilePath = dir.write("KORUHELP.FIL", file);
  }
};

TEST(Help, EditHelpPagesThroughLinesOneToSixtyNine) {
  struct Case {
    std::vector<Keys> keys;
    std::string heading;
    int firstLine;
  };
  // A page holds 23 lines, so the pages start at 1, 24 and 47. The first key opens the help and
  // each further one turns a page, with PgDn and Alt-H doing the same as F3.
  const std::vector<Case> cases = {
      {{F3}, FirstHeading, 1},
      {{AltH}, FirstHeading, 1},
      {{F3, F3}, EditSecondHeading, 24},
      {{F3, PgDn}, EditSecondHeading, 24},
      {{F3, AltH, F3}, EditThirdHeading, 47},
  };
  for (const Case& c : cases) {
    HelpSession session;
    pressUntilWaiting(session, c.keys);
    EXPECT_EQ(session.row(1), padded(c.heading)) << c.firstLine;
    EXPECT_EQ(session.row(2), Separator);
    EXPECT_EQ(session.row(3), padded("line " + std::to_string(c.firstLine)));
    // Rows 3 to 25 hold the page, so its last line is 22 after its first: 47 + 22 = 69 on the
    // third page.
    EXPECT_EQ(session.row(25), padded("line " + std::to_string(c.firstLine + 22)));
  }
}

TEST(Help, PrintHelpShowsLinesSeventyToOneHundredFifteen) {
  HelpSession session;
  showHelpUntilWaiting(session, HelpMode::Print, {});
  EXPECT_EQ(session.row(1), padded(FirstHeading));
  // The print help begins after the three edit pages, 3 * 23 = 69 lines.
  EXPECT_EQ(session.row(3), padded("line 70"));
  EXPECT_EQ(session.row(25), padded("line 92"));
  // A new call starts at the first page again, and the F3 turns to the second.
  showHelpUntilWaiting(session, HelpMode::Print, {F3});
  EXPECT_EQ(session.row(1), padded(PrintSecondHeading));
  EXPECT_EQ(session.row(3), padded("line 93"));
  EXPECT_EQ(session.row(25), padded("line 115"));
}

TEST(Help, AnyOtherKeyEndsTheHelpAndIsTakenByIt) {
  // A letter, a two-byte key that is no more key, and the key after the last page.
  for (const std::vector<Keys>& keys :
       std::vector<std::vector<Keys>>{{F3, "x"}, {F3, Down}, {F3, F3, "x"}, {F3, F3, F3, F3}}) {
    HelpSession session;
    session.setResidues(1, "ACGT");
    queueAll(session, keys);
    // Nothing is added; press only works off the keys already queued. With four F3 the last one
    // must end the help and not open it anew.
    session.press({});
    EXPECT_TRUE(session.keyboard.empty());
    // Unchanged residues and position show that the ending key was not passed on to the editing
    // screen.
    EXPECT_EQ(session.residues(1), "ACGT");
    EXPECT_EQ(session.editor.state.currentPosition, 1);
    EXPECT_EQ(session.row(3).substr(16, 5), "ACGT\x01");  // the editing screen is back
  }
  // The print help ends after its second page whatever the key, F3 too; the screen is cleared.
  HelpSession session;
  session.queue({F3, F3});
  // There is no catch here: a third key asked for would throw and fail the test. As showHelp is
  // called directly, nothing draws the editing screen afterwards, and the rows stay blank.
  showHelp(session.editor, HelpMode::Print);
  EXPECT_TRUE(session.keyboard.empty());
  EXPECT_EQ(session.row(1), std::string(80, ' '));
  EXPECT_EQ(session.row(25), std::string(80, ' '));
}

TEST(Help, ShortFileShowsEmptyLinesAndLongLinesTheirFirstEightyCharacters) {
  // The first two lines end with LF alone and the others with CR LF; both endings must stay off
  // the screen.
  HelpSession session(std::string(100, 'x') + "\nline 2\n" + numberedHelp(30, 3));
  pressUntilWaiting(session, {F3});
  EXPECT_EQ(session.row(3), std::string(80, 'x'));
  // The 20 characters cut from the first line do not run on into the next row.
  EXPECT_EQ(session.row(4), padded("line 2"));
  pressUntilWaiting(session, {F3, F3});
  EXPECT_EQ(session.row(3), padded("line 24"));
  EXPECT_EQ(session.row(9), padded("line 30"));
  EXPECT_EQ(session.row(10), std::string(80, ' '));
  EXPECT_EQ(session.row(25), std::string(80, ' '));
  showHelpUntilWaiting(session, HelpMode::Print, {F3});  // past the end of the file
  EXPECT_EQ(session.row(1), padded(PrintSecondHeading));
  EXPECT_EQ(session.row(3), std::string(80, ' '));
}

TEST(Help, MissingFileIsAskedForAndItsPlaceKeptForTheRun) {
  struct Case {
    std::string answer;  // in the directory of the test; the help file is in "help/"
    bool found;
  };
  // The answer is cut after its last '/' and the name KORUHELP.FIL put there, so "help/other-name"
  // leads to help/KORUHELP.FIL. For "help" that leaves the test's own directory, which has no such
  // file.
  const std::vector<Case> cases = {
      {"help/KORUHELP.FIL", true},
      {"help/", true},
      {"help/other-name", true},  // only the directory of the answer counts
      {"help", false},            // a directory without '/' is taken for a file name
  };
  for (const Case& c : cases) {
    TempDir dir;
    std::filesystem::create_directory(dir.path("help"));
    const std::string helpFile = dir.write("help/KORUHELP.FIL", numberedHelp(69));
    EditorSession session;
    session.editor.helpFilePath = dir.path("KORUHELP.FIL");
    // The key after F3 ends the message that the file is missing.
    pressUntilWaiting(session, {F3, Esc, dir.path(c.answer), Enter});
    EXPECT_EQ(session.editor.state.messageText, "KORUHELP.FIL could not be found ....");
    if (c.found) {
      EXPECT_EQ(session.editor.helpFilePath, helpFile) << c.answer;
      EXPECT_EQ(session.row(3), padded("line 1")) << c.answer;
      // If the path had not been kept, F3 would bring up the message again, and the script would
      // run out before the help was left.
      session.press({F3, "x"});  // asked no more
      EXPECT_EQ(session.editor.helpFilePath, helpFile);
    } else {
      // A failed answer leaves the path as it was, and the question stands again.
      EXPECT_EQ(session.editor.helpFilePath, dir.path("KORUHELP.FIL"));
      EXPECT_EQ(session.row(1),
                padded("Please enter the full pathname of your help file... <RET> to cancel"));
      EXPECT_EQ(session.row(2).substr(0, 2), "> ");
    }
  }
}

TEST(Help, APipeADeviceOrADirectoryIsNotFoundAndNeverWaitedFor) {
  for (const NotRegular kind : EveryNotRegular) {
    TempDir dir;
    NotRegularFile place(kind, dir.path("KORUHELP.FIL"));
    EditorSession session;
    session.editor.helpFilePath = place.path();
    // Esc ends the message, after which the question waits for an answer.
    pressUntilWaiting(session, {F3, Esc});
    EXPECT_EQ(session.editor.state.messageText, "KORUHELP.FIL could not be found ....")
        << describe(kind);
    EXPECT_EQ(session.row(1),
              padded("Please enter the full pathname of your help file... <RET> to cancel"))
        << describe(kind);
    EXPECT_FALSE(place.waited()) << describe(kind);
  }
}

// Where a program finds its help file at start-up: beside it first, then where an install puts it.
TEST(Help, FileOfTheProgramBesideItOrInShareKoru) {
  struct Case {
    bool beside, installed;
    std::string expected;  // below the folder of the test
  };
  // When neither file exists the path beside the program is given, and when both do that one wins.
  const std::vector<Case> cases = {
      {false, false, "bin/KORUHELP.FIL"},
      {true, false, "bin/KORUHELP.FIL"},
      {false, true, "share/koru/KORUHELP.FIL"},
      {true, true, "bin/KORUHELP.FIL"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    std::filesystem::create_directories(dir.path("bin"));
    std::filesystem::create_directories(dir.path("share/koru"));
    if (c.beside) dir.write("bin/KORUHELP.FIL", numberedHelp(115));
    if (c.installed) dir.write("share/koru/KORUHELP.FIL", numberedHelp(115));
    // bin/koru itself is not created: only the folder in its path matters.
    EXPECT_EQ(helpFileOfProgram(dir.path("bin/koru")), dir.path(c.expected))
        << c.beside << c.installed;
  }
  // A folder of that name is no help file.
  TempDir dir;
  std::filesystem::create_directories(dir.path("bin/KORUHELP.FIL"));
  std::filesystem::create_directories(dir.path("share/koru"));
  // An empty file is enough, as the search does not look at the contents.
  dir.write("share/koru/KORUHELP.FIL", "");
  EXPECT_EQ(helpFileOfProgram(dir.path("bin/koru")), dir.path("share/koru/KORUHELP.FIL"));
}

TEST(Help, EmptyAnswerGivesUp) {
  TempDir dir;
  EditorSession session;
  session.setResidues(1, "ACGT");
  session.editor.helpFilePath = dir.path("KORUHELP.FIL");
  // Esc ends the message and Enter alone is the empty answer, after which the editing screen must
  // be back.
  session.press({F3, Esc, Enter});
  EXPECT_TRUE(session.keyboard.empty());
  EXPECT_EQ(session.row(1).substr(6, 11), "Sequence  1");
  EXPECT_EQ(session.row(3).substr(16, 5), "ACGT\x01");

  // The print help asks without a message before it, so a single Enter gives up.
  session.queue({Enter});
  showHelp(session.editor, HelpMode::Print);
  EXPECT_TRUE(session.keyboard.empty());
}

TEST(Help, PrintHelpAsksInAFramedWindow) {
  TempDir dir;
  const std::string helpFile = dir.write("KORUHELP.FIL", numberedHelp(115));
  EditorSession session;
  session.editor.helpFilePath = dir.path("elsewhere/KORUHELP.FIL");
  showHelpUntilWaiting(session, HelpMode::Print, {});
  // The upper border is 27 characters with the title, 33 of line and a corner, 61 in all, as wide
  // as the lower one.
  EXPECT_EQ(session.row(13).substr(9, 61),
            "\xda\xc4 Can't find KORUHELP.FIL " + std::string(33, '\xc4') + "\xbf");
  EXPECT_EQ(session.row(14).substr(10, 47), "Please enter the full path to your help file...");
  EXPECT_EQ(session.row(15).substr(10, 26), "           <RET> to cancel");
  EXPECT_EQ(session.row(16).substr(10, 2), "> ");
  EXPECT_EQ(session.row(17).substr(9, 61), "\xc0" + std::string(59, '\xc4') + "\xd9");

  // The first call stopped at its question and set no path, so this one asks again and gets the
  // directory.
  showHelpUntilWaiting(session, HelpMode::Print, {dir.path(""), Enter});
  EXPECT_EQ(session.editor.helpFilePath, helpFile);
  EXPECT_EQ(session.row(3), padded("line 70"));
}

// The help file KORU ships fills its five pages of 23 lines, each line within the screen.
TEST(ShippedHelpFile, FillsFivePagesThatFitTheScreen) {
  std::ifstream file(KORU_HELP_FILE, std::ios::binary);
  ASSERT_TRUE(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) {
    EXPECT_LE(line.size(), 80u) << "line " << lines.size() + 1;
    // A char may be signed, so without the cast bytes from 80h up would count as negative and
    // fail. Control characters, a CR before the line end among them, are refused.
    for (char c : line) EXPECT_GE(static_cast<uint8_t>(c), 32) << "line " << lines.size() + 1;
    lines.push_back(line);
  }
  // Checked with ASSERT because lines are picked by index below.
  ASSERT_EQ(lines.size(), 115u);

  EditorSession session;
  session.editor.helpFilePath = KORU_HELP_FILE;
  pressUntilWaiting(session, {F3});
  EXPECT_EQ(session.row(3), padded(lines[0]));
  EXPECT_NE(lines[0].find("KORU"), std::string::npos);
  EXPECT_EQ(session.row(25), padded(lines[22]));
}

// The name of an Alt key by its scan code: a digit of the top row, a letter, or , . /.
std::string altKeyName(uint8_t scanCode) {
  if (scanCode >= 120 && scanCode <= 128)
    return "Alt-" + std::string(1, static_cast<char>('1' + scanCode - 120));
  // The 0 key comes after 9 in scan codes but not in characters, so the sum above would give ':'
  // for it.
  if (scanCode == 129) return "Alt-0";
  // The place in the string is the scan code less 16, and '?' fills codes without a name here: A
  // has code 30 and stands at 14, Z has 44 and stands at 28.
  constexpr std::string_view rows = "QWERTYUIOP????ASDFGHJKL?????ZXCVBNM,./";
  if (scanCode >= 16 && scanCode < 16 + rows.size() && rows[scanCode - 16] != '?')
    return "Alt-" + std::string(1, rows[scanCode - 16]);
  return "";
}

// The help pages give every second key.
TEST(ShippedHelpFile, NamesEverySecondKey) {
  std::ifstream file(KORU_HELP_FILE, std::ios::binary);
  ASSERT_TRUE(file);
  const std::string text{std::istreambuf_iterator<char>(file), {}};
  for (const SecondKey& key : SecondKeys) {
    const std::string name = altKeyName(key.scanCode);
    // An empty name would be found in any text, and the check below would mean nothing.
    ASSERT_FALSE(name.empty()) << int(key.scanCode);
    EXPECT_NE(text.find(name), std::string::npos) << name;
  }
}

}  // namespace
}  // namespace koru::test
