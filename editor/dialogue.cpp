/*
 * Carries out the exchanges between commands and user on the prompt rows and the message row, and
 * checks typed numbers, memory and disk space. A question goes through openPrompt, the text,
 * openAnswerRow and a read, after which showStatus puts the status back before the answer is
 * returned. The message functions share messageText and the last row, and differ in whether they
 * wait and whether they consume the key. Line input shares editor.previousLine, from which the
 * next line can be recalled.
 */
#include "editor/dialogue.h"

#include <algorithm>
#include <filesystem>

#include "editor/keys.h"
#include "editor/screen.h"
#include "platform/file_names.h"

namespace koru {

namespace {

// A longer message is cut to this many characters before it is written.
constexpr std::size_t MessageLimit = 80;
// Upper bound on any typed line, whatever room the row has and whatever length the caller asks
// for.
constexpr std::size_t LineInputLimit = 126;

// Steps back one cell and blanks it, as the line input erases a character.
void eraseLastCell(Console& console) {
  const int column = console.cursorColumn();
  const int row = console.cursorRow();
  if (column > 1) {
    console.goTo(column - 1, row);
  } else if (row > 1) {
    // From column 1 the step goes to the last column of the row above; the window's width is right
    // minus left plus one.
    console.goTo(console.windowRight() - console.windowLeft() + 1, row - 1);
  }
  const int x = console.cursorColumn();
  const int y = console.cursorRow();
  console.write(static_cast<uint8_t>(' '));
  // Writing the blank moved the cursor on, so it is put back on the erased cell, ready for the
  // next character.
  console.goTo(x, y);
}

// messageText on the last row, in the prompt colours.
void writeMessageLine(Editor& editor) {
  Console& console = editor.console;
  if (editor.state.messageText.size() > MessageLimit) editor.state.messageText.resize(MessageLimit);
  // Rows and columns count within the current window, so the full window has to be set before
  // going to the summary row.
  console.setFullWindow();
  console.goTo(1, editor.state.layout.summaryRow());
  promptColours(editor);
  console.clearToLineEnd();
  console.write(editor.state.messageText);
}

}  // namespace

void openPrompt(Editor& editor) {
  Console& console = editor.console;
  console.setFullWindow();
  promptColours(editor);
  console.goTo(1, 1);
  console.clearToLineEnd();
}

void openAnswerRow(Editor& editor) {
  Console& console = editor.console;
  console.setFullWindow();
  console.goTo(1, 2);
  console.clearToLineEnd();
  console.write(static_cast<uint8_t>('>'));
}

void showMessage(Editor& editor) {
  writeMessageLine(editor);
  // 34 waits of 50 ms make the 1.7 s. A two-byte key is read whole; otherwise its scan code would
  // be left behind and taken for a key of its own.
  for (int pause = 0; pause < 34; ++pause) {
    if (editor.keyboard.waitForKey(50)) {
      if (editor.keyboard.readKey() == Char::TwoByteKey) editor.keyboard.readKey();
      break;
    }
  }
  showStatus(editor);
}

void showMessage(Editor& editor, std::string_view text) {
  editor.state.messageText = std::string(text.substr(0, MessageLimit));
  showMessage(editor);
}

void showMessageUntilKey(Editor& editor, std::string_view text) {
  Console& console = editor.console;
  // The screen coordinates are saved before writeMessageLine sets the full window, and are valid
  // again in that window at the end.
  const int x = console.screenCursorColumn();
  const int y = console.screenCursorRow();
  editor.state.messageText = std::string(text.substr(0, MessageLimit));
  writeMessageLine(editor);
  editor.state.messageUntilKey = true;
  textColours(editor);
  console.goTo(x, y);
}

void inputInhibited(Editor& editor) {
  Console& console = editor.console;
  const int x = console.screenCursorColumn();
  const int y = console.screenCursorRow();
  console.setFullWindow();
  console.goTo(1, editor.state.layout.summaryRow());
  promptColours(editor);
  console.write("   *** INPUT Inhibited ***   ");
  // Nine waits of 50 ms give at most 0.45 s. The key is not read, so fast typing loses nothing.
  for (int pause = 0; pause < 9; ++pause)
    if (editor.keyboard.waitForKey(50)) break;
  showStatus(editor);
  console.goTo(x, y);
}

uint8_t readAnswerKey(Editor& editor) {
  const uint8_t key = editor.keyboard.readKey();
  // lastKey keeps the first byte even for a two-byte key, where the caller gets 0.
  // readAnswerLetter then overwrites it with the value it returns.
  editor.state.lastKey = key;
  if (key == Char::TwoByteKey) {
    editor.keyboard.readKey();
    return 0;
  }
  return key;
}

uint8_t readAnswerLetter(Editor& editor) {
  const uint8_t key = upperCase(readAnswerKey(editor));
  editor.state.lastKey = key;
  return key;
}

std::string readLine(Editor& editor, std::size_t maxLength) {
  return readLine(editor, maxLength, std::nullopt);
}

// Edits a line until Enter. Typed text may run past maxLength up to the row's room and is cut only
// at the end, while previousLine keeps the uncut line. Ctrl-D recalls the previous line's
// character at the same place and Ctrl-F the rest of that line.
std::string readLine(Editor& editor, std::size_t maxLength, std::optional<uint8_t> firstKey) {
  Console& console = editor.console;
  std::string line;
  const std::string previous = editor.previousLine;
  // A line never leaves its row: what would not fit is not taken.
  const std::size_t room =
      static_cast<std::size_t>(console.windowRight() - console.screenCursorColumn() + 1);
  auto type = [&](uint8_t c) {
    // A character that does not fit is dropped silently. With windowRight at 80 and the cursor at
    // column 2, room is 79.
    if (line.size() >= LineInputLimit || line.size() >= room) return;
    line += static_cast<char>(c);
    console.write(c);
  };
  for (;;) {
    uint8_t key = firstKey ? *firstKey : editor.keyboard.readKey();
    // The handed-in key counts once; without the reset the loop would take it again on every
    // round.
    firstKey.reset();
    if (key == Char::TwoByteKey) {
      key = editor.keyboard.readKey();  // a two-byte key gives its scan code
      if (key == Key::Paste) {          // a paste fills the line as far as the caller keeps it
        // Control characters are left out, so a line break in the pasted text does not end the
        // input. The cast keeps codes above 127, which a signed char would make negative.
        for (char c : editor.keyboard.pastedText())
          if (static_cast<uint8_t>(c) >= 32 && line.size() < maxLength)
            type(static_cast<uint8_t>(c));
        continue;
      }
    }
    if (key == Char::Enter) break;
    if (key == Char::Backspace || key == Char::CtrlS) {
      if (!line.empty()) {
        line.pop_back();
        eraseLastCell(console);
      }
    } else if (key == Char::Escape || key == Char::CtrlA) {
      while (!line.empty()) {
        line.pop_back();
        eraseLastCell(console);
      }
    } else if (key == Char::CtrlD) {
      if (line.size() < previous.size()) type(static_cast<uint8_t>(previous[line.size()]));
    } else if (key == Char::CtrlF) {
      // The loop needs the same bounds as type, because type refuses a character without a sign
      // and the line would then never grow to end the loop.
      while (line.size() < previous.size() && line.size() < std::min(LineInputLimit, room))
        type(static_cast<uint8_t>(previous[line.size()]));
    } else if (key >= ' ') {
      type(key);
    }
  }
  editor.previousLine = line;
  if (line.size() > maxLength) line.resize(maxLength);
  return line;
}

std::string readFileName(Editor& editor, std::size_t maxLength, std::optional<uint8_t> firstKey) {
  // maxLength cuts the typed text before it is converted, so the returned name may differ in
  // length.
  return fileNameFromTyped(readLine(editor, maxLength, firstKey));
}

bool askYes(Editor& editor, std::string_view question) {
  openPrompt(editor);
  editor.console.write(question);
  openAnswerRow(editor);
  const uint8_t answer = readAnswerLetter(editor);
  showStatus(editor);
  return answer == 'Y';
}

std::string askLine(Editor& editor, std::string_view question, std::size_t maxLength) {
  openPrompt(editor);
  editor.console.write(question);
  openAnswerRow(editor);
  std::string answer = readLine(editor, maxLength);
  showStatus(editor);
  return answer;
}

void waitForKeyPress(Editor& editor) {
  editor.keyboard.waitForKey(-1);
}

// Strips blanks, then one sign, then leading zeros, and reads the rest as digits: " -007" gives
// -7. A lone sign, "- 5" and "12 " give nothing, and one zero is kept so that "0" is a number.
std::optional<long> parseInteger(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  const bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  // Leading zeros do not count towards the 15 digits: "0000000000001321" is 1321.
  while (text.size() > 1 && text.front() == '0') text.remove_prefix(1);
  if (text.size() > 15) return std::nullopt;
  long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return negative ? -value : value;
}

bool enoughMemory(Editor& editor, int records) {
  if (records <= 0) return true;
  // The division counts whole records: memory for two and a half is enough for 2 but not for 3.
  return editor.system.freeMemory() / RecordSize >= static_cast<uint64_t>(records);
}

// Asks about the directory that will hold the file; a bare name such as aln.fasta has none and
// stands for the current one. Free space has to exceed the need, and an unknown amount counts as
// too little.
bool enoughDiskSpace(Editor& editor, std::string_view path, double needed) {
  std::string where(path);
  const std::filesystem::path parent = std::filesystem::path(where).parent_path();
  where = parent.empty() ? "." : parent.string();
  const std::optional<uint64_t> free = editor.system.freeDiskSpace(where);
  if (!free) return false;
  return static_cast<double>(*free) > needed;
}

}  // namespace koru
