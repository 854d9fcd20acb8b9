/*
 * Drives the genetic code window with scripted keys and checks both the text on the screen and the
 * code left in the editor. Most tests queue keys with pressIntoWindow, which stops when the window
 * asks for a key the script no longer has, so the screen read afterwards is the one waiting for
 * input. The table and the command box are then read back by position. The test of missing files
 * builds an Editor by hand, because it needs its own clock to see a notice that is gone again
 * after a pause.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/startup.h"
#include "ops/genetic_code.h"
#include "tests/support/not_regular_file.h"
#include "tests/support/session.h"
#include "tests/support/temp_dir.h"

namespace koru::test {
namespace {

// The table row of first letter `first` and third letter `third`, and the command box lines.
std::string tableRow(EditorSession& session, int first, int third) {
  // The letters count in the order T, C, A, G, and each first letter has four rows below the top
  // frame: first 2 and third 3 give row 2 + 8 + 3 = 13, which holds ATG. Column 0 is the frame.
  return session.row(2 + 4 * first + third).substr(1, 74);
}
std::string boxLine(EditorSession& session, int line) {
  // Row 18 is the upper border and row 22 the lower one, so `line` runs from 1 to 3. The cut
  // starts behind the box's left border in column 1.
  return session.row(18 + line).substr(2, 76);
}
std::string trimmed(std::string text) {
  // For a text of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
  // string is erased.
  return text.erase(text.find_last_not_of(' ') + 1);
}

// Runs the keys; the window is still open and waits for more.
void pressIntoWindow(EditorSession& session, std::initializer_list<Keys> keys) {
  // A window that closed early would let press return without the exception, and the test would
  // fail here.
  EXPECT_THROW(session.press(keys), ScriptExhausted);
}

TEST(GeneticCodeWindow, ShowsTheTableAndTheCommandBox) {
  EditorSession session;
  pressIntoWindow(session, {AltG});
  // The escapes are code page 437 frame characters: DA and C0 are the left corners, C4 the
  // horizontal line.
  EXPECT_EQ(session.row(1).substr(0, 16), "\xDA\xC4 GENETIC CODE ");
  EXPECT_EQ(tableRow(session, 0, 0),
            "     TTT = Phe ,  F    TCT = Ser ,  S    TAT = Tyr ,  Y    TGT = Cys ,  C ");
  EXPECT_EQ(tableRow(session, 0, 2),
            "     TTA = Leu ,  L    TCA = Ser ,  S    TAA = *** ,  *    TGA = *** ,  * ");
  EXPECT_EQ(tableRow(session, 2, 3),
            "     ATG = MET ,  M    ACG = Thr ,  T    AAG = Lys ,  K    AGG = Arg ,  R ");
  EXPECT_EQ(tableRow(session, 3, 3),
            "     GTG = Val ,  V    GCG = Ala ,  A    GAG = Glu ,  E    GGG = Gly ,  G ");
  EXPECT_EQ(session.row(18).substr(1, 3), "\xDA\xC4\xC4");
  EXPECT_EQ(boxLine(session, 1),
            "Specify a codon   or     R=Read file    U=Use \"Universal\" code    <RET>=exit");
  EXPECT_EQ(trimmed(boxLine(session, 2)), ">");
  EXPECT_EQ(session.row(22).substr(1, 3), "\xC0\xC4\xC4");
}

TEST(GeneticCodeWindow, AltF3OpensItTooAndRetLeavesToTheEditingScreen) {
  EditorSession session;
  session.setResidues(1, "ACGT");
  // The whole screen is compared, so anything the window left behind would show.
  const std::string before = session.screen();
  session.press({AltF3, Enter});
  EXPECT_EQ(session.screen(), before);
}

TEST(GeneticCodeWindow, ChangingACodonAsksForBothFormsAndTheTableShowsIt) {
  {
    EditorSession session;
    // The codon is typed in small letters and shown in capitals.
    pressIntoWindow(session, {AltG, "ttt", Enter});
    EXPECT_EQ(trimmed(boxLine(session, 1)), "Codon TTT now translates to  Phe and  F");
    EXPECT_EQ(trimmed(boxLine(session, 2)),
              "Enter a new amino acid in 3 letter code.   type <RET> to cancel");
    EXPECT_EQ(trimmed(boxLine(session, 3)), ">");
  }
  {
    EditorSession session;  // asked again until the answer has 3 characters
    // "Le" and "Leucine" are refused for their length. After "Leu" the first line already shows
    // the new form beside the old F: each form is stored as soon as it is answered.
    pressIntoWindow(session, {AltG, "ttt", Enter, "Le", Enter, "Leucine", Enter, "Leu", Enter});
    EXPECT_EQ(trimmed(boxLine(session, 1)), "Codon TTT now translates to  Leu and  F");
    EXPECT_EQ(trimmed(boxLine(session, 2)),
              "Enter a new amino acid as a single letter.   type <RET> to cancel");
  }
  {
    EditorSession session;
    pressIntoWindow(session, {AltG, "ttt", Enter, "Leu", Enter, "LL", Enter, "L", Enter});
    EXPECT_EQ(tableRow(session, 0, 0).substr(0, 20), "     TTT = Leu ,  L ");
    EXPECT_EQ(tableRow(session, 0, 1).substr(0, 20), "     TTC = Phe ,  F ");
    EXPECT_EQ(boxLine(session, 1).substr(0, 15), "Specify a codon");
    const GeneticCode& code = geneticCode(session.editor);
    // TTY stands for TTT and TTC, now Leu and Phe. With no common answer the lookup gives three
    // blanks.
    EXPECT_EQ(lookUpCodon(code, parseCodon("TTY"), CodonForm::ThreeLetter), "   ");
    // YTT stands for TTT and CTT, which both give L now. The single letter comes back in the
    // middle of three characters.
    EXPECT_EQ(lookUpCodon(code, parseCodon("YTT"), CodonForm::OneLetter), " L ");
  }
}

TEST(GeneticCodeWindow, UUUSelectsTTTAndCancellingKeepsBothForms) {
  {
    EditorSession session;
    pressIntoWindow(session, {AltG, "UUU", Enter});
    EXPECT_EQ(trimmed(boxLine(session, 1)), "Codon UUU now translates to  Phe and  F");
  }
  {
    EditorSession session;
    // The second Enter is an empty answer to the three-letter question and cancels the change.
    pressIntoWindow(session, {AltG, "UUU", Enter, Enter});
    EXPECT_EQ(tableRow(session, 0, 0).substr(0, 20), "     TTT = Phe ,  F ");
  }
  {
    EditorSession session;  // three letters given, one letter cancelled
    // Cancelling the second question does not take back the first answer, so Xaa stands beside the
    // old F.
    pressIntoWindow(session, {AltG, "UUU", Enter, "Xaa", Enter, Enter});
    EXPECT_EQ(tableRow(session, 0, 0).substr(0, 20), "     TTT = Xaa ,  F ");
  }
}

TEST(GeneticCodeWindow, AnInvalidCodonIsReportedUnderTheInputLine) {
  for (const char* bad : {"TXT", "TT", "x"}) {
    EditorSession session;
    pressIntoWindow(session, {AltG, bad, Enter});
    EXPECT_EQ(trimmed(boxLine(session, 3)), "That is not a valid codon.   Try again") << bad;
    EXPECT_EQ(boxLine(session, 1).substr(0, 15), "Specify a codon");
    EXPECT_EQ(trimmed(boxLine(session, 2)), ">");
  }
  EditorSession session;  // the notice goes once the next command is typed
  // GGG is valid, so its question opens, and the prompt on the third line takes the place of the
  // notice.
  pressIntoWindow(session, {AltG, "TXT", Enter, "GGG", Enter});
  EXPECT_EQ(trimmed(boxLine(session, 3)), ">");
}

TEST(GeneticCodeWindow, UGoesBackToTheUniversalCode) {
  EditorSession session;
  pressIntoWindow(session, {AltG, "TTT", Enter, "Leu", Enter, "L", Enter, "u", Enter});
  EXPECT_EQ(tableRow(session, 0, 0).substr(0, 20), "     TTT = Phe ,  F ");
  const GeneticCode& code = geneticCode(session.editor);
  EXPECT_EQ(lookUpCodon(code, parseCodon("TTY"), CodonForm::ThreeLetter), "Phe");
  // CTT is Leu in the universal code, so once TTT is Phe again YTT has no common answer.
  EXPECT_EQ(lookUpCodon(code, parseCodon("YTT"), CodonForm::ThreeLetter), "   ");
}

TEST(GeneticCodeWindow, ReadsACodeFile) {
  const TempDir dir;
  // The codon, the three-letter form and the single letter stand at fixed columns 0, 4 and 8, with
  // a blank or a hyphen between them. The short line does not undo the two before it.
  const std::string path = dir.write("code.txt", "ATA Met M\r\nTGA-Trp-W\r\nshort\r\n");
  {
    EditorSession session;
    pressIntoWindow(session, {AltG, "R", Enter});
    EXPECT_EQ(trimmed(boxLine(session, 1)), "Read what file?");
    EXPECT_EQ(trimmed(boxLine(session, 2)), ">");
  }
  EditorSession session;
  pressIntoWindow(session, {AltG, "R", Enter, path, Enter});
  EXPECT_EQ(tableRow(session, 2, 2),
            "     ATA = Met ,  M    ACA = Thr ,  T    AAA = Lys ,  K    AGA = Arg ,  R ");
  // Table columns are 18 characters apart and the first codon is at 5, so TGA starts at 5 + 3 * 18
  // = 59, three blanks into this cut.
  EXPECT_EQ(tableRow(session, 0, 2).substr(56, 18), "   TGA = Trp ,  W ");
  EXPECT_EQ(boxLine(session, 1).substr(0, 15), "Specify a codon");
}

// A clock that keeps the command box's third line as it stood when the window paused.
struct ScreenAtPause : Clock {
  // Null until the editor exists, because the editor is built with the clock. Delays before that
  // only add to the time.
  Console* console = nullptr;
  std::string line;
  long paused = 0;
  void delay(int milliseconds) override {
    paused += milliseconds;
    // Row 21 is the third box line. Each delay overwrites the text, so the last pause counts.
    if (console) line = console->rowText(21).substr(2, 76);
  }
};

TEST(GeneticCodeWindow, AMissingFileIsReportedForOneSecond) {
  // A pipe, a device and a directory are no code file: never waited for, nor read.
  TempDir dir;
  std::vector<std::unique_ptr<NotRegularFile>> places;
  std::vector<std::string> names = {"/nonexistent/code.txt", ""};
  for (const NotRegular kind : EveryNotRegular) {
    const std::string path = dir.path("place" + std::to_string(places.size()));
    places.push_back(std::make_unique<NotRegularFile>(kind, path));
    names.push_back(path);
  }
  for (const std::string& name : names) {
    ScriptKeyboard keyboard;
    ScreenAtPause clock;
    FixedSystemResources system;
    Editor editor{keyboard, clock, system};
    editor.arguments = {"e"};
    startEditor(editor, "/nonexistent/koru");
    clock.console = &editor.console;
    // The first carriage return ends the command R, the second the file name.
    keyboard.pushText(std::string("R\r") + name + "\r");
    EXPECT_THROW(geneticCodeWindow(editor), ScriptExhausted);
    EXPECT_EQ(trimmed(clock.line), "That file does not exist") << name;
    EXPECT_EQ(clock.paused, 1000);
    EXPECT_EQ(lookUpCodon(geneticCode(editor), parseCodon("TTT"), CodonForm::ThreeLetter), "Phe");
  }
  for (const auto& place : places) EXPECT_FALSE(place->waited()) << place->path();
}

TEST(GeneticCodeWindow, TranslationUsesTheChangedCode) {
  const TempDir dir;
  const std::string path = dir.write("code.txt", "GGG Xaa X\r\n");
  EditorSession session;
  session.setResidues(1, "TTTGGGATG");
  // The lone Enter after the path closes the window, so that F4 reaches the editing screen and
  // translates sequence 1 into sequence 2.
  session.press({AltG, "TTT", Enter, "Leu", Enter, "L", Enter, "r", Enter, path, Enter, Enter, F4});
  // L comes from the typed change, X from the file and M from the unchanged ATG: reading a file
  // replaces only the codons it names.
  EXPECT_EQ(session.residues(2), " L  X  M ");
  EXPECT_TRUE(isAminoLetter(geneticCode(session.editor), 'X'));
}

}  // namespace
}  // namespace koru::test
