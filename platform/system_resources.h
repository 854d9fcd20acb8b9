#pragma once
// Free memory and free disk space, as the commands that allocate or write ask for them.

#include <cstdint>
#include <optional>
#include <string>

namespace koru {

class SystemResources {
 public:
  virtual ~SystemResources() = default;
  // Bytes the program could still allocate.
  virtual uint64_t freeMemory() = 0;
  // Free bytes on the file system that holds `path` (or would hold it: the nearest existing
  // parent is asked); nothing when it cannot be queried.
  virtual std::optional<uint64_t> freeDiskSpace(const std::string& path) = 0;
};

// Memory from the kernel's estimate of available memory, disk space from statvfs.
class RealSystemResources : public SystemResources {
 public:
  uint64_t freeMemory() override;
  std::optional<uint64_t> freeDiskSpace(const std::string& path) override;
};

// For tests: answers whatever it is told.
class FixedSystemResources : public SystemResources {
 public:
  uint64_t memory = uint64_t{1} << 32;
  std::optional<uint64_t> disk = uint64_t{1} << 40;
  uint64_t freeMemory() override { return memory; }
  std::optional<uint64_t> freeDiskSpace(const std::string&) override { return disk; }
};

}  // namespace koru
