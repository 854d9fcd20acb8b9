#pragma once
// Writes to a terminal that may have stopped reading (a frozen window, a link that is gone): on a
// descriptor of its own in non-blocking mode, so that a write waits only as long as it is told.

#include <cstddef>

namespace koru {

// The terminal of `fd` opened once more for writing, non-blocking: O_NONBLOCK on `fd` itself
// would be shared with the shell that started the program. -1 when it cannot be opened again.
int openNonBlockingWriter(int fd);

// Writes all `size` bytes, waiting for room at most `milliseconds` in all (< 0: as long as it
// takes). False when the time ran out or the terminal is gone. Async-signal-safe.
bool writeWithin(int fd, const char* data, std::size_t size, int milliseconds);

}  // namespace koru
