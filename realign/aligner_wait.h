#pragma once
// The wait for a running aligner: a notice on the message line with its name and the seconds
// passed, and Esc to stop it.

#include <string>

#include "editor/editor.h"
#include "realign/child_process.h"

namespace koru {

// Waits until the child ends, or Esc stops it and its group: false then. The other keys typed
// meanwhile are read and dropped, and the notice counts them, so that none is carried out later
// in a workspace the user has not seen yet.
bool waitForAligner(Editor& editor, ChildProcess& child, const std::string& name);

}  // namespace koru
