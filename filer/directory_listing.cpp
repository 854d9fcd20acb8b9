// D: the entries that match a search pattern, five to a row, fifty to a screen.
#include <cstdint>
#include <string>
#include <vector>

#include "common/shown_text.h"
#include "editor/dialogue.h"
#include "editor/screen.h"
#include "filer/file_services.h"
#include "filer/filer_window.h"
#include "filer/search_pattern.h"
#include "platform/file_names.h"

namespace koru {

namespace {

// Five columns of 14 take 70 columns, and fifty entries fill rows 1 to 10, which leaves row 11 to
// the path and the prompt. A change to one of these numbers has to keep that row free.
constexpr int EntriesPerRow = 5;
constexpr int EntryColumnWidth = 14;
constexpr int EntriesPerScreen = 50;
constexpr int PromptRow = 11;
constexpr int PromptColumn = 40;
constexpr uint8_t PathMark = 254;

// A name longer than its column shows its first characters and a mark that it goes on.
std::string shownName(const std::string& name) {
  // One column of the 14 stays blank between neighbours: 13 characters fit whole, 14 become 12 and
  // the mark.
  constexpr std::size_t room = EntryColumnWidth - 1;
  if (name.size() <= room) return name;
  return name.substr(0, room - 1) + static_cast<char>(0xAF);
}

// The path line ends before the column of the prompt that shares its row.
void writePathLine(Editor& editor, const std::string& pattern) {
  Console& console = editor.console;
  console.setLowIntensity();
  console.goTo(1, PromptRow);
  console.write(PathMark);
  console.write("Path = ");
  // This gives 31 characters, so the path ends at column 39.
  constexpr std::size_t room = PromptColumn - 1 - 8;  // after the mark and "Path = "
  console.write(shownEnd(shownFileName(pattern), room));
}

void writeEntry(Editor& editor, const DirectoryEntry& entry, int place) {
  Console& console = editor.console;
  if (entry.isDirectory) {
    console.setLowIntensity();
  } else {
    console.setHighIntensity();
  }
  // Places count from 0 along the rows: place 7 goes to column 29, row 2.
  console.goTo(1 + (place % EntriesPerRow) * EntryColumnWidth, 1 + place / EntriesPerRow);
  console.write(shownName(shownFileName(entry.name)));
}

void writeContinuePrompt(Editor& editor, std::string_view prompt) {
  Console& console = editor.console;
  console.setHighIntensity();
  console.goTo(PromptColumn, PromptRow);
  console.write(prompt);
}

}  // namespace

void listDirectory(Editor& editor) {
  Console& console = editor.console;
  drawFramedWindow(editor, 4, 9, 77, 22, "Directory");
  const std::string directory = workingDirectory(editor);
  std::string pattern = defaultSearchPattern(directory);
  console.writeLine("> IF the search pattern " + shownFileName(pattern) +
                    "  is O.K. then type <RET>");
  console.writeLine("   Otherwise enter a new pattern");
  const std::string answer = readFileName(editor, FilerNameLength);
  console.clearWindow();
  console.setHighIntensity();
  // An empty answer keeps the default pattern, which is already a full path.
  if (!answer.empty()) pattern = searchPatternFromAnswer(answer, directory);
  writePathLine(editor, pattern);

  const SearchPattern search = splitSearchPattern(pattern);
  int place = 0;
  for (const DirectoryEntry& entry : findMatchingEntries(search.directory, search.name)) {
    // Tested before an entry is written, so exactly fifty entries bring no pause here; the 51st
    // does, and it then starts a new page at place 0.
    if (place == EntriesPerScreen) {
      writeContinuePrompt(editor, "    Type any key to continue");
      readAnswerKey(editor);
      console.clearWindow();
      writePathLine(editor, pattern);
      place = 0;
    }
    writeEntry(editor, entry, place++);
  }
  writeContinuePrompt(editor, "    Type any key to continue ");
  // This key is only waited for, not read: runFiler reads it next as a menu command, so the user
  // can go straight on to L or E.
  waitForKeyPress(editor);
  // Only the prompt is wiped. The listing stays on the screen below the menu, whose window ends at
  // row 8, while the next command is chosen.
  console.goTo(PromptColumn, PromptRow);
  console.clearToLineEnd();
}

}  // namespace koru
