/*
 * Hands out the editor's print settings by reference, so callers change them in place.
 */
#include "print/print_settings.h"

#include "editor/editor.h"

namespace koru {

PrintSettings& printSettings(Editor& editor) {
  return commandState<PrintSettings>(editor);
}

}  // namespace koru
