/*
 * Takes the editor from its reset state to the first editing screen. startEditor resets the shared
 * Editor, works out how many sequences fit in memory and reads the option letters. It then shows
 * the boxed banner and waits for a key, or goes straight on when the first argument holds e. Next
 * it creates the first sequence, opens a file given on the command line and draws the screen.
 * Rescued workspaces are gathered once and named on either path: on the banner, or over the drawn
 * screen.
 */
#include "app/startup.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

#include "app/rescue_notice.h"
#include "common/grouped_number.h"
#include "editor/command_line.h"
#include "editor/dialogue.h"
#include "editor/keys.h"
#include "editor/screen.h"
#include "files/rescue_file.h"
#include "files/start_file.h"
#include "files/workspace_image.h"
#include "ops/genetic_code.h"
#include "ops/sequences.h"
#include "platform/file_names.h"
#include "print/help_viewer.h"

namespace koru {

namespace {

const std::string BoxDash = "\xC4";

std::string repeated(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// `width` counts the columns between the corners, so a box of width 29 spans 31 columns. The text
// of a boxLine must fill that width exactly for its right edge to meet the corners.
std::string boxTop(int indent, int width) {
  return std::string(indent, ' ') + "\xDA" + repeated(BoxDash, width) + "\xBF";
}

std::string boxBottom(int indent, int width) {
  return std::string(indent, ' ') + "\xC0" + repeated(BoxDash, width) + "\xD9";
}

std::string boxLine(int indent, const std::string& text) {
  return std::string(indent, ' ') + "\xB3" + text + "\xB3";
}

// Centres `text` in `width` columns; an odd spare column goes to the right.
std::string centred(const std::string& text, int width) {
  // `text` must not be longer than `width`, as a negative count is no length for a string. "KORU"
  // in 29 columns leaves 25 spare: 12 to the left, 13 to the right.
  const int spare = width - static_cast<int>(text.size());
  const int left = spare / 2;
  return std::string(left, ' ') + text + std::string(spare - left, ' ');
}

void writeBanner(Editor& editor, int sequencesInMemory, const std::vector<std::string>& rescues) {
  Console& c = editor.console;
  c.newLine();
  c.writeLine(boxTop(23, 29));
  for (const char* text : {"KORU", "The Lantrel Sequence Editor", "Version 1.09e"})
    c.writeLine(boxLine(23, centred(text, 29)));
  c.writeLine(boxBottom(23, 29));
  c.newLine();
  c.writeLine(boxTop(6, 65));
  // The fixed words below take 63 of the box's 65 columns and leave two for the number, so a count
  // from 100 up takes the centred form.
  if (sequencesInMemory < 100) {
    c.write("      \xB3    At the present time there is enough memory for ");
    c.writeNumber(sequencesInMemory, 2);
    c.writeLine(" sequences. \xB3");
  } else {  // option w
    const std::string memory =
        "There is enough memory for " + groupedNumber(sequencesInMemory) + " sequences.";
    c.writeLine(boxLine(6, centred(memory, 65)));
  }
  // 16 blanks and a 49-column field make up the 65 columns: a text of 31 characters gets 18 blanks
  // after it. The max keeps the count from going negative when the text is longer than the field.
  const std::string lengthLimit =
      "Length Limit: " + groupedNumber(editor.limits.length) + " characters";
  c.writeLine(
      boxLine(6, std::string(16, ' ') + lengthLimit +
                     std::string(std::max(0, 49 - static_cast<int>(lengthLimit.size())), ' ')));
  c.writeLine(boxBottom(6, 65));
  c.newLine();
  c.writeLine(boxTop(23, 29));
  c.writeLine("                       \xB3 HINT: Use F3 to obtain HELP \xB3");
  c.writeLine(boxBottom(23, 29));
  c.newLine();
  c.writeLine(boxTop(23, 29));
  c.writeLine("                       \xB3  Strike any key to continue \xB3");
  c.write(boxBottom(23, 29));
  writeRescueNotice(editor, rescues);
  // Comes last because the notice moves the cursor; row 24 is the one the notice leaves free.
  c.goTo(53, 24);
}

}  // namespace

// Finds the letter in either case and at any place in any option argument, so "ew" holds both e
// and w.
bool hasOption(const Editor& editor, char letter) {
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  for (const std::string& argument : editor.arguments) {
    if (!isOptionArgument(argument)) continue;  // a file's name holds no options
    if (argument.find(lower) != std::string::npos || argument.find(upper) != std::string::npos)
      return true;
  }
  return false;
}

bool startEditor(Editor& editor, const std::string& programPath) {
  EditorState& s = editor.state;
  Console& console = editor.console;
  s.modeName = " INSERT ";
  s.insertMode = true;
  s.protectMode = false;
  editor.block = BlockState{};
  s.currentPosition = 1;
  s.currentSequence = 0;
  s.currentPage = 1;
  s.scrollMode = ScrollMode::Page;
  s.windowStart = 0;
  s.undoTarget = 0;
  s.cursorColumn = s.undoColumn = 1;
  s.cursorRow = s.undoRow = FirstGroupRow;
  releaseAllSequences(editor);

  // The smaller number is taken in 64 bits before the cast, so a large memory cannot overflow the
  // int. Room for 500 records under a limit of 21 gives 21; less than one record gives 0, which
  // stops the start below.
  const int sequencesInMemory = static_cast<int>(std::min<uint64_t>(
      editor.system.freeMemory() / RecordSize, static_cast<uint64_t>(editor.limits.sequences)));
  if (sequencesInMemory < 1) {
    console.setFullWindow();
    console.writeLine(" There is not enough memory to run this program!");
    console.writeLine(" Please check if there are memory resident programs");
    console.writeLine(" that can be deleted to make more room.");
    return false;
  }

  s.fullRedrawOption = hasOption(editor, 'f');
  s.nameMatchLines = !hasOption(editor, 'a');
  // Set before residueColours, which depends on it: option r has no effect with option c or on a
  // screen without colour.
  s.colourDisplay = !hasOption(editor, 'c') && editor.colourScreen;
  s.residueColours = hasOption(editor, 'r') && s.colourDisplay;
  if (s.colourDisplay) {
    editor.colours = ColourScheme{};
  } else {
    editor.colours = ColourScheme{15, 0, 0, 15, 15};
  }
  console.setFullWindow();
  console.setForeground(editor.colours.textForeground | 0x08);
  console.setBackground(editor.colours.background);
  console.clearWindow();

  // `koru aln.fasta` shows the banner: a file first is no option letter e.
  const bool quickStart = firstArgumentHasOption(editor.arguments, 'e');
  // With an error code, current_path gives an empty path on failure instead of throwing, so the
  // start goes on.
  std::error_code error;
  const std::vector<std::string> rescues =
      rescueFilesToName(std::filesystem::current_path(error).string(), editor.homeDirectories);
  if (!quickStart) writeBanner(editor, sequencesInMemory, rescues);
  editor.helpFilePath = helpFileOfProgram(programPath);
  // A special key arrives as a marker and then a second code. Both are read here, or the second
  // would be left over as the first key of the editing screen.
  if (!quickStart && editor.keyboard.readKey() == Char::TwoByteKey) editor.keyboard.readKey();

  buildStandardCode(geneticCode(editor));
  editor.startDirectory = std::filesystem::current_path(error).string();
  editor.recordedDirectory = editor.startDirectory;
  createSequence(editor, CreatePlacement::Ask);
  const std::optional<std::string> file = fileArgument(editor.arguments);
  // The message is held in `note` until redrawAll is done, so that the drawing does not cover it.
  const StartFileMessage note = file ? openStartFile(editor, *file) : StartFileMessage{};
  markWorkspaceKeptBeforeTheFirstKey(editor);  // what it starts with is in files already
  redrawAll(editor, RedrawMode::Reset);
  if (note.untilKey) {
    showMessageUntilKey(editor, note.text);
  } else if (!note.text.empty()) {
    showMessage(editor, note.text);
  }
  // The banner has named the rescues already on the other path. This needs the drawn screen, as it
  // borrows its top rows until a key comes.
  if (quickStart) showRescueNotice(editor, rescues);
  textColours(editor);
  return true;
}

void finishEditor(Editor& editor) {
  releaseAllSequences(editor);
}

}  // namespace koru
