#pragma once
// Closing files without waiting for it.

#include "platform/unique_fd.h"

namespace koru {

// Closes both files on a thread of its own. The last close of a large file that has lost its name
// gives its blocks and cached pages back, which can take longer than the command that replaced
// the file; nothing waits for it. Closes them at once when no thread can be started.
void closeInBackground(UniqueFd first, UniqueFd second);
// Returns once every close started so has ended (before a fork, so that no thread holds a lock).
void waitForBackgroundCloses();

}  // namespace koru
