/*
 * Turns the current sequence into lines of text and writes them to a file the user names. The
 * whole text is built in memory first, then handed to a TextFileWriter, which is opened to replace
 * or to append according to the user's answer when the file exists. Nothing reaches its final
 * state until commit succeeds; on an early return the writer's destructor undoes the work.
 */
#include "files/text_output.h"

#include <sys/stat.h>

#include <optional>
#include <string>

#include "editor/dialogue.h"
#include "editor/screen.h"
#include "files/files_commands.h"
#include "files/text_file_writer.h"
#include "print/print_settings.h"

namespace koru {

std::string formatTextSequence(const SequenceRecord& record, int lineLength) {
  // A width of 0 would divide by zero in the reserve below, and a negative one would keep the loop
  // from ever advancing.
  const int width = lineLength < 1 ? 1 : lineLength;
  const int residueCount = record.length - 1;
  std::string text;
  // Two extra bytes a line for CR LF, with the line count rounded up generously: 120 residues at
  // width 60 reserve 126 bytes and use 124.
  text.reserve(static_cast<std::size_t>(residueCount + 2 * (residueCount / width + 1)));
  int position = 1;
  // The test comes last so that an empty sequence still yields one CR LF, while 120 residues at
  // width 60 stop after two lines with no blank third.
  do {
    for (int column = 0; column < width && position <= residueCount; ++column, ++position)
      text.push_back(static_cast<char>(record.residues[position]));
    text += "\r\n";
  } while (position <= residueCount);
  return text;
}

namespace {

bool fileExists(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0;
}

// The overwrite-or-append question for a file that is there already; nothing when the answer is
// neither Y nor A.
std::optional<TextFileWriter::Mode> askHowToWrite(Editor& editor) {
  Console& console = editor.console;
  showMessage(editor, "**   THE  FILE ALREADY EXISTS     **");
  openPrompt(editor);
  console.write("Do you want to overwrite it?  Y to overwrite  A to append to the end of it.");
  console.goTo(1, 2);
  console.setHighIntensity();
  console.write('>');
  console.setLowIntensity();
  console.clearToLineEnd();
  const uint8_t answer = readAnswerLetter(editor);
  showStatus(editor);
  if (answer == 'Y') return TextFileWriter::Mode::Replace;
  if (answer == 'A') return TextFileWriter::Mode::Append;
  return std::nullopt;
}

}  // namespace

void outputSequence(Editor& editor) {
  Console& console = editor.console;
  if (editor.table.count == 0) {
    showMessage(editor, "There are no sequences to use for output.");
    return;
  }
  const SequenceRecord& sequence = editor.current();

  openPrompt(editor);
  console.write("Output filename?  <RET> to ignore");
  openAnswerRow(editor);
  const std::string fileName = readFileName(editor, 79);
  if (fileName.empty()) {
    showStatus(editor);
    return;
  }
  if (!enoughDiskSpace(editor, fileName, sequence.length)) {
    showMessage(editor, "There is not enough disk space .....OUTPUT OPERATION ABORTED **");
    return;
  }
  std::optional<TextFileWriter::Mode> mode = TextFileWriter::Mode::Replace;
  if (fileExists(fileName)) mode = askHowToWrite(editor);
  // No mode means the question was declined; askHowToWrite has already restored the status line.
  if (!mode) return;

  TextFileWriter file;
  if (!file.open(fileName, *mode)) {
    showMessage(editor, "**      I/O ERROR     **");
    return;
  }
  openPrompt(editor);
  console.write("PUTTING OUT with line width=");
  console.writeNumber(printSettings(editor).lineLength);
  // The result can be ignored here because commit also reports a write that failed earlier.
  file.write(formatTextSequence(sequence, printSettings(editor).lineLength));
  if (!file.commit()) {
    showMessage(editor, "**      I/O ERROR     **");
    return;
  }
  showStatus(editor);
}

}  // namespace koru
