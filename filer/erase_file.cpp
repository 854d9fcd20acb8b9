// E: deletes a file at once, without asking again.
#include <string>

#include "editor/dialogue.h"
#include "filer/file_services.h"
#include "filer/filer_window.h"

namespace koru {

void eraseFile(Editor& editor) {
  openCommandWindow(editor, "ERASE");
  editor.console.writeLine("Erase which file? ");
  const std::string name = readFileName(editor, FilerNameLength);
  const std::string path = filerFullPath(editor, name);
  if (name.empty() || !isReadableFile(path) || !removeFile(path))
    showFilerFailure(editor, "I/O ERROR .. command aborted");
}

}  // namespace koru
