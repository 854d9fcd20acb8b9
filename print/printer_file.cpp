/*
 * Writes to a device or pipe directly, or to anything else through a ReplacementFile. open makes
 * the choice, and the other methods follow it by whether device_ holds a descriptor.
 */
#include "print/printer_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <span>

namespace koru {

PrinterFile::~PrinterFile() {
  if (device_ >= 0) ::close(device_);
}

bool PrinterFile::open(const std::string& path) {
  struct stat status {};
  if (!path.empty() && ::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode) &&
      !S_ISDIR(status.st_mode)) {
    // Without a reader a pipe would hold the open until one comes: it fails at once instead.
    device_ = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (device_ < 0) return false;
    // Non-blocking mode was for the open alone. Left on, a full pipe would make write fail instead
    // of wait.
    fcntl(device_, F_SETFL, fcntl(device_, F_GETFL) & ~O_NONBLOCK);
    return true;
  }
  return replacement_.open(path);
}

bool PrinterFile::write(std::string_view bytes) {
  if (device_ < 0)
    return replacement_.write(
        std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  while (!bytes.empty()) {
    const ssize_t written = ::write(device_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    // A pipe may take fewer bytes than offered; the loop offers the rest.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool PrinterFile::commit() {
  if (device_ < 0) return replacement_.commit();
  const bool closed = ::close(device_) == 0;
  // Keeps the destructor from closing the same descriptor number a second time.
  device_ = -1;
  return closed;
}

}  // namespace koru
