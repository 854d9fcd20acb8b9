#pragma once
// The workspaces rescued when KORU was ended from outside, named at every start until they are
// restored and saved, or erased: on the banner below its boxes, or with e on the prompt rows of the
// editing screen until the next key.

#include <string>
#include <vector>

#include "editor/editor.h"

namespace koru {

// Rows 21 to 25 of the banner, the cursor's row 24 left free.
void writeRescueNotice(Editor& editor, const std::vector<std::string>& rescues);
// Rows 1 and 2 of the editing screen until a key comes; the key stays for the key loop.
void showRescueNotice(Editor& editor, const std::vector<std::string>& rescues);

}  // namespace koru
