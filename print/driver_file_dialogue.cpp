#include "print/driver_file_dialogue.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "editor/dialogue.h"
#include "print/driver_file.h"
#include "print/print_window_box.h"
#include "print/printer_file.h"

namespace koru {

namespace {

constexpr std::size_t DriverFileNameLength = 80;

// Asks for a file name until `opens` accepts one; false for an empty name.
template <typename Opens>
bool askDriverFileName(Editor& editor, std::string_view question, Opens opens) {
  openSettingsBox(editor);
  editor.console.write("            ");
  editor.console.write(question);
  for (;;) {
    moveToAnswer(editor);
    editor.console.clearToLineEnd();
    const std::string name = readLine(editor, DriverFileNameLength);
    if (name.empty()) return false;
    if (opens(name)) return true;
  }
}

}  // namespace

void readDriverFileOption(Editor& editor) {
  std::ifstream file;
  const bool named = askDriverFileName(editor, "READ print-out settings from what file?",
                                       [&](const std::string& name) {
                                         std::error_code error;
                                         if (std::filesystem::is_directory(name, error))
                                           return false;
                                         file.open(name, std::ios::binary);
                                         return file.is_open();
                                       });
  if (!named) return;
  if (readDriverFile(file, editor.printSettings) == DriverFileRead::Failed)
    showBoxNotice(editor, 1, "I/O ERROR   READ ABORTED", true);
}

void saveDriverFileOption(Editor& editor) {
  PrinterFile file;
  const bool named = askDriverFileName(editor, "SAVE print-out settings from what file?",
                                       [&](const std::string& name) { return file.open(name); });
  if (!named) return;
  if (!file.write(driverFileBytes(editor.printSettings)) || !file.commit())
    showBoxNotice(editor, 2, "I/O ERROR   SAVE ABORTED", true);
}

}  // namespace koru
