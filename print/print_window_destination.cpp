/*
 * Turns what the user types as a destination into the stored name and checks that a print run
 * could reach it. The name is stored before the checks, so the settings can for a moment hold one
 * that is then refused. The loop ends only with a reachable destination; there is no answer that
 * keeps the old one.
 */
#include "print/print_window_destination.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "editor/dialogue.h"
#include "platform/file_names.h"
#include "print/print_settings.h"
#include "print/print_window.h"
#include "print/print_window_box.h"

namespace koru {

std::string normalisedDestination(std::string_view typed) {
  std::string name(typed);
  // Just one trailing character goes: "prn:" becomes "PRN", but "con::" becomes "con:", which
  // counts as a file name.
  if (!name.empty() && (name.back() == ':' || name.back() == '\\')) name.pop_back();
  for (char& c : name)
    if (c == ' ') c = '-';
  if (name.empty() || isPrinterDestination(name)) return "PRN";
  if (isScreenDestination(name)) return "CON";
  return boundedText(name, MaxDestinationLength);
}

bool destinationReachable(const std::string& destination) {
  if (isPrinterDestination(destination) || isScreenDestination(destination)) return true;
  // Non-blocking, so that naming a pipe does not wait for its writer.
  const int descriptor = ::open(destination.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor >= 0) {
    struct stat status {};
    // A file whose status cannot be read is treated like a directory and refused.
    const bool directory = fstat(descriptor, &status) != 0 || S_ISDIR(status.st_mode);
    ::close(descriptor);
    return !directory;
  }
  // Failures other than a missing name are refused. For a new file the directory must exist; a
  // name without a directory part is looked for in the current one.
  if (errno != ENOENT) return false;
  const std::filesystem::path parent = std::filesystem::path(destination).parent_path();
  std::error_code error;
  return std::filesystem::is_directory(parent.empty() ? "." : parent, error);
}

void enterDestination(Editor& editor) {
  PrintSettings& settings = printSettings(editor);
  for (;;) {
    const std::string typed =
        askInSettingsBox(editor, {"Enter a new name for the destination"}, 255);
    settings.destination = normalisedDestination(fileNameFromTyped(typed));
    if (!isPrinterDestination(settings.destination) && !isScreenDestination(settings.destination) &&
        !enoughDiskSpace(editor, settings.destination,
                         editor.table.count * static_cast<double>(RecordSize))) {
      showBoxNotice(
          editor, 3,
          "Sorry there is not enough disk space at that destination.....PRINT-OUT ABORTED", false);
      // The printer counts as reachable, so after the notice the check below ends the loop.
      settings.destination = "PRN";
    }
    if (destinationReachable(settings.destination)) return;
  }
}

}  // namespace koru
