#pragma once
// The help viewer: fixed pages of the help file KORUHELP.FIL over the whole screen.

#include <string>

namespace koru {

// The help file in the directory of `answer`, made a full path: a directory given without a
// trailing '/' counts as a file name, so its parent is looked in.
std::string helpFileNear(const std::string& answer);

// Where the program at `programPath` finds its help file: beside it, or else where an install
// puts it, in ../share/koru/ from the program's directory; beside it when neither holds one.
std::string helpFileOfProgram(const std::string& programPath);

}  // namespace koru
