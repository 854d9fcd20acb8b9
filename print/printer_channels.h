#pragma once
// The destinations of a print-out: "PRN" the system's print spooler, "CON" the printing window on
// the screen, any other name a file, created or replaced.

#include <memory>
#include <string>

#include "editor/editor.h"
#include "print/print_run.h"

namespace koru {

// Nothing when the destination cannot be opened for writing. The screen channel writes into the
// console's output window of the moment.
std::unique_ptr<PrintChannel> openPrintChannel(Editor& editor, const std::string& destination);

}  // namespace koru
