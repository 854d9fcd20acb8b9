/*
 * Shows the help file page by page, the edit help and the print help being two stretches of the
 * same file. showHelp() first gets the file open, asking for its place if need be, and then
 * showPages() alternates between drawing a page and reading a key. The file is only read forwards:
 * each page goes on where the one before stopped, so pages cannot be skipped or shown again
 * without opening the file anew.
 */
#include "print/help_viewer.h"

#include <filesystem>
#include <string>
#include <string_view>

#include "editor/dialogue.h"
#include "editor/keys.h"
#include "editor/screen.h"
#include "platform/text_file_reader.h"
#include "print/print_commands.h"

namespace koru {

namespace {

// From row 3 on, 23 lines fill rows 3 to 25.
constexpr int PageLines = 23;
constexpr int EditPages = 3;  // file lines 1 to 69; the print help is lines 70 to 115
constexpr std::size_t LineWidth = 80;
constexpr std::string_view HelpFileName = "KORUHELP.FIL";

// Page headings, by page.
constexpr std::string_view FirstHeading =
    "      HELP  Window       F3 for more      or     any other key quit";
constexpr std::string_view EditSecondHeading =
    "EDIT HELP        Page 2      strike F3 for more or any key to quit";
constexpr std::string_view PrintSecondHeading =
    "PRINT HELP      Page 2                   strike any key quit";
constexpr std::string_view EditThirdHeading =
    "HELP Window      Page 3                   strike any key quit";

// Asks where the help file is until it opens; false when the user gives up.
bool openHelpFile(Editor& editor, HelpMode mode, TextFileReader& file) {
  Console& console = editor.console;
  // The path is kept in the editor, so a place that worked is tried first the next time.
  while (!file.open(editor.helpFilePath)) {
    fieldColours(editor);
    if (mode == HelpMode::Edit) {
      showMessage(editor, "KORUHELP.FIL could not be found ....");
      openPrompt(editor);
      console.writeLine("Please enter the full pathname of your help file... <RET> to cancel");
      openAnswerRow(editor);
    } else {
      drawFramedWindow(editor, 10, 13, 70, 18, " Can't find KORUHELP.FIL ");
      console.setHighIntensity();
      console.writeLine("Please enter the full path to your help file...");
      console.writeLine("           <RET> to cancel");
      console.write('>');
      console.clearToLineEnd();
      console.setLowIntensity();
    }
    const std::string answer = readFileName(editor, 79);
    if (answer.empty()) {
      if (mode == HelpMode::Edit) showStatus(editor);
      console.setFullWindow();
      return false;
    }
    editor.helpFilePath = helpFileNear(answer);
  }
  statusColours(editor);
  return true;
}

// A cleared screen with the heading, and the next page of the file from row 3. False when the
// file could not be read.
bool showPage(Editor& editor, TextFileReader& file, std::string_view heading) {
  Console& console = editor.console;
  console.setFullWindow();
  statusColours(editor);
  console.clearWindow();
  console.write(heading);
  drawSeparatorLine(editor);
  textColours(editor);
  console.goTo(1, 3);
  std::string line;
  bool atEnd = false;
  // After the end of the file the loop goes on with empty rows, so a short file gives a partly or
  // wholly blank page, not a failure.
  for (int n = 1; n <= PageLines; ++n) {
    if (!atEnd) {
      const auto status = file.readLine(line, LineWidth);
      if (status == TextFileReader::LineStatus::Failed) return false;
      atEnd = status == TextFileReader::LineStatus::End;
    }
    if (!atEnd) console.write(line);
    if (n < PageLines)
      console.newLine();  // the last row is not ended, so the screen does not scroll
  }
  return true;
}

bool skipEditPages(TextFileReader& file) {
  std::string line;
  for (int n = 0; n < EditPages * PageLines; ++n) {
    // Keeping 0 bytes still reads each line to its end; 3 pages of 23 make the 69 lines to pass
    // over.
    const auto status = file.readLine(line, 0);
    if (status == TextFileReader::LineStatus::Failed) return false;
    if (status == TextFileReader::LineStatus::End) break;
  }
  return true;
}

// Reads one key, both bytes of a two-byte key; true for the keys that ask for the next page.
bool readMoreKey(Editor& editor) {
  // The second byte has to be taken here, or it would be read as the next key.
  if (editor.keyboard.readKey() != Char::TwoByteKey) return false;
  const uint8_t scanCode = editor.keyboard.readKey();
  return scanCode == Key::F3 || scanCode == Key::AltH || scanCode == Key::PageDown;
}

void showPages(Editor& editor, HelpMode mode, TextFileReader& file) {
  const bool editHelp = mode == HelpMode::Edit;
  if (!editHelp && !skipEditPages(file)) return;
  if (!showPage(editor, file, FirstHeading) || !readMoreKey(editor)) return;
  if (!showPage(editor, file, editHelp ? EditSecondHeading : PrintSecondHeading)) return;
  // The key is awaited in both modes, so that the page stays up; in the print help it can only
  // close it.
  const bool more = readMoreKey(editor);
  if (!editHelp || !more) return;
  if (!showPage(editor, file, EditThirdHeading)) return;
  readMoreKey(editor);
}

}  // namespace

// Replaces whatever follows the last slash: "/docs/my.txt" and "/docs/" both give
// "/docs/KORUHELP.FIL", while "/docs" gives "/KORUHELP.FIL".
std::string helpFileNear(const std::string& answer) {
  std::error_code error;
  std::string path = std::filesystem::absolute(answer, error).string();
  if (error) path = answer;
  return path.substr(0, path.rfind('/') + 1) + std::string(HelpFileName);
}

// For "/opt/bin/koru" this tries "/opt/bin/KORUHELP.FIL", then "/opt/share/koru/KORUHELP.FIL".
// When neither is there, the first is returned all the same.
std::string helpFileOfProgram(const std::string& programPath) {
  const std::filesystem::path directory = std::filesystem::path(programPath).parent_path();
  const std::filesystem::path beside = directory / HelpFileName;
  const std::filesystem::path installed =
      (directory / ".." / "share" / "koru" / HelpFileName).lexically_normal();
  std::error_code error;
  if (!std::filesystem::is_regular_file(beside, error) &&
      std::filesystem::is_regular_file(installed, error))
    return installed.string();
  return beside.string();
}

void showHelp(Editor& editor, HelpMode mode) {
  TextFileReader file;
  // Giving up at the question leaves here, before the screen is cleared.
  if (!openHelpFile(editor, mode, file)) return;
  showPages(editor, mode, file);
  Console& console = editor.console;
  console.setLowIntensity();
  file.close();
  console.setHighIntensity();
  console.setFullWindow();
  // The screen is left empty; drawing the text again is up to the caller.
  console.clearWindow();
}

}  // namespace koru
