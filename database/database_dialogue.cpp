#include "database/database_dialogue.h"

#include <cerrno>
#include <cstring>

#include "database/database_files.h"
#include "database/database_names.h"
#include "editor/dialogue.h"
#include "platform/file_names.h"

namespace koru {

namespace {

constexpr std::size_t MaxDatabaseNameLength = 79;

std::string withExtension(const std::string& base, std::string_view extension) {
  return extension.empty() ? base : base + "." + std::string(extension);
}

// A path as the messages name it, between double quotes.
std::string quoted(const std::string& path) {
  return "\"" + shownFileName(path) + "\"";
}

enum class Presence { Here, Missing, Unreadable };

// Whether `path` is a file that can be read. One that could not be looked at for another reason
// than not being there is said to be so, with the error, on the prompt line.
Presence presenceOf(Editor& editor, const std::string& path) {
  switch (lookUpFile(path)) {
    case RegularFileStatus::Opened:
      return Presence::Here;
    case RegularFileStatus::Failed:
      writePromptMessage(editor, quoted(path) + " could not be read: " + std::strerror(errno));
      return Presence::Unreadable;
    default:
      return Presence::Missing;
  }
}

}  // namespace

void writePromptMessage(Editor& editor, std::string_view text) {
  Console& console = editor.console;
  const int column = console.screenCursorColumn();
  const int row = console.screenCursorRow();
  // Within the two prompt rows: a long text, or a third line, scrolls them, never the sequences.
  console.setWindow(1, 1, ScreenColumns, 2);
  // A message written on row 2 leaves the cursor on row 3. Scrolling the window then lets a third
  // message take row 2 instead of landing on the sequences.
  if (row > 2) {
    console.scrollUp();
    console.goTo(1, 2);
  } else {
    console.goTo(column, row);
  }
  console.write(text);
  const int lastRow = console.screenCursorRow();
  console.setFullWindow();
  console.goTo(1, lastRow + 1);  // where the next line begins, as after a line end
}

std::string askDatabaseName(Editor& editor, std::string_view commandWord,
                            std::optional<uint8_t> firstKey) {
  openPrompt(editor);
  editor.console.write(commandWord);
  editor.console.writeLine(": What is the name of the database?      <RET> to abort");
  openAnswerRow(editor);
  return readFileName(editor, MaxDatabaseNameLength, firstKey);
}

std::string offerDatabaseName(Editor& editor, std::string_view commandWord,
                              std::string_view current) {
  Console& console = editor.console;
  openPrompt(editor);
  console.write(commandWord);
  console.write(": database = ");
  console.write(shownFileName(current));
  console.goTo(1, 2);
  console.clearToLineEnd();
  console.write(" ENTER NEW NAME         or   <RET> to keep        or   <SPACE><RET>   to abort");
  // Waiting here keeps the choices on screen, since askDatabaseName clears them; the key is passed
  // on so that it is not lost from the answer.
  const uint8_t firstKey = editor.keyboard.readKey();
  return askDatabaseName(editor, commandWord, firstKey);
}

std::optional<ResolvedDatabase> resolveDatabase(Editor& editor, std::string_view key,
                                                std::string_view extension1,
                                                std::string_view extension2, bool* unreadable) {
  // Nothing, after the message of a file that could not be looked at.
  auto giveUpUnread = [unreadable]() -> std::optional<ResolvedDatabase> {
    if (unreadable) *unreadable = true;
    return std::nullopt;
  };
  std::string base = lookupName(databaseNames(editor), key);
  ResolvedDatabase resolved{withExtension(base, extension1), {}};
  const Presence here = presenceOf(editor, resolved.path1);
  if (here == Presence::Unreadable) return giveUpUnread();
  if (here == Presence::Missing) {
    const std::string directory = lookupName(databaseNames(editor), "libdir");
    if (directory.empty()) {
      writePromptMessage(editor, quoted(resolved.path1) + " does not exist.");
      return std::nullopt;
    }
    const Presence inLibrary = presenceOf(editor, directory + resolved.path1);
    if (inLibrary == Presence::Unreadable) return giveUpUnread();
    if (inLibrary == Presence::Missing) {
      writePromptMessage(editor,
                         quoted(resolved.path1) + " does not exist, here or in " + directory);
      return std::nullopt;
    }
    resolved.path1 = directory + resolved.path1;
    base = directory + base;
  }
  if (!extension2.empty()) {
    resolved.path2 = withExtension(base, extension2);
    const Presence second = presenceOf(editor, resolved.path2);
    if (second == Presence::Unreadable) return giveUpUnread();
    if (second == Presence::Missing) {
      writePromptMessage(editor, quoted(resolved.path2) + " does not exist.");
      return std::nullopt;
    }
  }
  return resolved;
}

}  // namespace koru
