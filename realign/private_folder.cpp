/*
 * Makes a uniquely named folder and ties its life to one object, whose path_ says whether there is
 * still a folder to remove.
 */
#include "realign/private_folder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

namespace koru {

std::optional<PrivateFolder> PrivateFolder::make(std::string& error) {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/koru-realign-XXXXXX";
  // mkdtemp writes the final name over the X's, so it needs a writable, null-terminated copy.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (!mkdtemp(name.data())) {  // mkdtemp makes it with mode 0700
    error = std::strerror(errno);
    return std::nullopt;
  }
  return PrivateFolder(std::string(name.data()));
}

// Emptying the source's path keeps its destructor from removing the folder.
PrivateFolder::PrivateFolder(PrivateFolder&& other) noexcept
    : path_(std::exchange(other.path_, std::string())) {}

PrivateFolder::~PrivateFolder() {
  if (path_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace koru
