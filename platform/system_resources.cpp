/*
 * Answers how much memory and disk space is left by asking the kernel afresh on each call, with no
 * state kept between calls.
 */
#include "platform/system_resources.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace koru {

uint64_t RealSystemResources::freeMemory() {
  std::ifstream meminfo("/proc/meminfo");
  std::string line;
  while (std::getline(meminfo, line)) {
    std::istringstream fields(line);
    std::string key;
    uint64_t kilobytes = 0;
    // The colon is part of the word read; a line "MemAvailable: 2048 kB" gives 2097152 bytes.
    if (fields >> key >> kilobytes && key == "MemAvailable:") return kilobytes * 1024;
  }
  // Kernels without that estimate: the free pages.
  const long pages = sysconf(_SC_AVPHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  // sysconf gives -1 on failure, which must not be cast to a huge unsigned size.
  return pages > 0 && pageSize > 0 ? static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize)
                                   : 0;
}

std::optional<uint64_t> RealSystemResources::freeDiskSpace(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::path probe = path.empty() ? fs::current_path(error) : fs::absolute(path, error);
  if (error) return std::nullopt;
  while (!probe.empty() && !fs::exists(probe, error)) {
    const fs::path parent = probe.parent_path();
    // The root is its own parent, so without this the climb might never end.
    if (parent == probe) break;
    probe = parent;
  }
  struct statvfs info {};
  if (statvfs(probe.c_str(), &info) != 0) return std::nullopt;
  // f_bavail leaves out blocks reserved for root and counts in units of f_frsize, not f_bsize.
  return static_cast<uint64_t>(info.f_bavail) * info.f_frsize;
}

}  // namespace koru
