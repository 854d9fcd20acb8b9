#include "print/driver_file_dialogue.h"

#include <istream>
#include <streambuf>
#include <string>

#include "editor/dialogue.h"
#include "platform/text_file_reader.h"
#include "print/driver_file.h"
#include "print/print_window_box.h"
#include "print/printer_file.h"

namespace koru {

namespace {

constexpr std::size_t DriverFileNameLength = 80;

// The bytes of an open file as a stream; a failed read ends it early and is remembered.
class ReaderStreamBuffer : public std::streambuf {
 public:
  explicit ReaderStreamBuffer(TextFileReader& file) : file_(file) {}
  bool failed() const { return failed_; }

 protected:
  int_type underflow() override {
    const int byte = file_.nextByte();
    if (byte < 0) {
      failed_ = byte == TextFileReader::Failed;
      return traits_type::eof();
    }
    byte_ = static_cast<char>(byte);
    setg(&byte_, &byte_, &byte_ + 1);
    return traits_type::to_int_type(byte_);
  }

 private:
  TextFileReader& file_;
  char byte_ = 0;
  bool failed_ = false;
};

// Asks for a file name until `opens` accepts one; false for an empty name.
template <typename Opens>
bool askDriverFileName(Editor& editor, std::string_view question, Opens opens) {
  openSettingsBox(editor);
  editor.console.write("            ");
  editor.console.write(question);
  for (;;) {
    moveToAnswer(editor);
    editor.console.clearToLineEnd();
    const std::string name = readFileName(editor, DriverFileNameLength);
    if (name.empty()) return false;
    if (opens(name)) return true;
  }
}

}  // namespace

void readDriverFileOption(Editor& editor) {
  // A directory does not open; a pipe that nobody writes to opens and reads as empty.
  TextFileReader file;
  const bool named = askDriverFileName(editor, "READ print-out settings from what file?",
                                       [&](const std::string& name) { return file.open(name); });
  if (!named) return;
  ReaderStreamBuffer buffer(file);
  std::istream in(&buffer);
  const DriverFileRead outcome =
      readDriverFile(in, printSettings(editor), longestPageLength(editor.table.count));
  if (outcome == DriverFileRead::Failed ||
      (outcome == DriverFileRead::NotDriverFile && buffer.failed()))
    showBoxNotice(editor, 1, "I/O ERROR   READ ABORTED", true);
}

void saveDriverFileOption(Editor& editor) {
  PrinterFile file;
  const bool named = askDriverFileName(editor, "SAVE print-out settings from what file?",
                                       [&](const std::string& name) { return file.open(name); });
  if (!named) return;
  if (!file.write(driverFileBytes(printSettings(editor))) || !file.commit())
    showBoxNotice(editor, 2, "I/O ERROR   SAVE ABORTED", true);
}

}  // namespace koru
