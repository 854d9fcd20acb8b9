#pragma once
// What must hold after every key: the invariants of every record and of the editing state, and a
// screen that a full redraw of the same state would draw cell for cell.

#include <string>

#include "editor/editor.h"

namespace koru::fuzz {

// The first broken invariant, or an empty text.
std::string brokenInvariant(const Editor& editor);
// The first cell the screen and a full redraw disagree on, or an empty text. The editor and its
// screen are left as they were.
std::string screenDifference(Editor& editor);

}  // namespace koru::fuzz
