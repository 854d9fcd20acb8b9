// R: renames a file; a new name without a directory stays in the file's own directory.
#include <string>

#include "editor/dialogue.h"
#include "filer/file_services.h"
#include "filer/filer_window.h"
#include "filer/search_pattern.h"

namespace koru {

// An empty answer to either question ends the command without a notice. The old file is tested
// before the second question, so that a new name is asked for only when there is a file to rename.
void renameFile(Editor& editor) {
  Console& console = editor.console;
  constexpr std::string_view failure = "Sorry, I/O error, rename aborted";
  openCommandWindow(editor, "RENAME");
  console.writeLine("RENAME what file?");
  const std::string name = readFileName(editor, FilerNameLength);
  if (name.empty()) return;
  const std::string oldPath = filerFullPath(editor, name);
  if (!isReadableFile(oldPath)) {
    showFilerFailure(editor, failure);
    return;
  }
  console.newLine();
  console.writeLine("What is the new name for " + oldPath + "?");
  const std::string newName = readFileName(editor, FilerNameLength);
  if (newName.empty()) return;
  // With /a/b/x.txt as the old path, "y.txt" gives /a/b/y.txt and "../y.txt" gives /a/y.txt, while
  // an absolute answer is used as typed.
  if (!renameWithoutReplacing(oldPath, fullPathFrom(directoryOf(oldPath), newName)))
    showFilerFailure(editor, failure);
}

}  // namespace koru
