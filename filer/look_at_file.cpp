// L: pages through a text file, twenty lines at a time, each line cut to 75 characters.
#include <cstdio>
#include <string>

#include "common/shown_text.h"
#include "editor/dialogue.h"
#include "editor/keys.h"
#include "editor/screen.h"
#include "filer/file_services.h"
#include "filer/filer_window.h"
#include "platform/file_names.h"

namespace koru {

namespace {

constexpr std::size_t LookLineLength = 75;
constexpr int LinesPerPage = 20;

enum class LineRead { Line, End, Failed };

// Reads one line, keeping its first `keep` characters; LF or CR LF ends it.
LineRead readTextLine(std::FILE* file, std::string& line, std::size_t keep) {
  line.clear();
  bool any = false;
  bool pendingReturn = false;
  auto store = [&](char c) {
    if (line.size() < keep) line += c;
  };
  for (int c = std::getc(file); c != EOF; c = std::getc(file)) {
    any = true;
    if (c == '\n') return LineRead::Line;
    if (pendingReturn) store('\r');
    pendingReturn = c == '\r';
    if (!pendingReturn) store(static_cast<char>(c));
  }
  if (std::ferror(file)) return LineRead::Failed;
  if (pendingReturn) store('\r');
  return any ? LineRead::Line : LineRead::End;
}

void drawLookFrame(Editor& editor, const std::string& name) {
  Console& console = editor.console;
  // The title fits between the corners: 77 columns, six of them blanks.
  drawFramedWindow(editor, 1, 1, 80, 25, "   " + shownEnd(shownFileName(name), 71) + "   ");
  console.setFullWindow();
  console.goTo(15, 24);
  console.write("     Type Any Key to Continue     or    <ESC> to  Quit     ");
  console.setWindow(2, 2, 79, 23);
}

// Waits for a key, clears the page and reads the key; false when it was ESC.
bool nextPageWanted(Editor& editor) {
  waitForKeyPress(editor);
  editor.console.clearWindow();
  const uint8_t key = editor.keyboard.readKey();
  if (key == Char::TwoByteKey) {
    editor.keyboard.readKey();
    return true;
  }
  return key != Char::Escape;
}

// False when the display stopped early: ESC at a pause, or a failed read (its message shown).
bool showFile(Editor& editor, std::FILE* file) {
  Console& console = editor.console;
  std::string line;
  int linesOnPage = 0;
  for (;;) {
    const LineRead read = readTextLine(file, line, LookLineLength);
    if (read == LineRead::End) return true;
    if (read == LineRead::Failed) {
      showFilerFailure(editor, "I/O Error       LOOK   aborted");
      return false;
    }
    if (linesOnPage == LinesPerPage) {
      if (!nextPageWanted(editor)) return false;
      console.newLine();
      linesOnPage = 0;
    }
    console.writeLine(line);
    ++linesOnPage;
  }
}

}  // namespace

void lookAtFile(Editor& editor) {
  openCommandWindow(editor, "   LOOK   ");
  editor.console.writeLine("LOOK at what file?");
  const std::string name = readFileName(editor, FilerNameLength);
  if (name.empty()) return;
  const OpenFile file = openOrdinaryFile(filerFullPath(editor, name));
  if (!file) {
    showFilerFailure(editor, "I/O Error       LOOK   aborted");
    return;
  }
  drawLookFrame(editor, name);
  if (showFile(editor, file.get())) waitForKeyPress(editor);
  drawFilerFrame(editor);
}

}  // namespace koru
