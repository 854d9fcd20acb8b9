/*
 * Converts file names through the code page 437 functions; the terminal form is built from the
 * shown one.
 */
#include "platform/file_names.h"

#include "platform/cp437.h"

namespace koru {

std::string fileNameFromTyped(std::string_view typed) {
  return utf8OfCodes(typed);
}

std::string shownFileName(std::string_view name) {
  // Required by codesOfName; the count is discarded.
  std::size_t unshown = 0;
  return codesOfName(name, unshown);
}

std::string terminalFileName(std::string_view name) {
  return glyphText(shownFileName(name));
}

}  // namespace koru
