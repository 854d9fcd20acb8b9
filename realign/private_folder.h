#pragma once
// A temporary folder only its owner may enter (mode 0700), removed with all it holds when the
// object goes.

#include <optional>
#include <string>

namespace koru {

class PrivateFolder {
 public:
  // A new folder under TMPDIR (or /tmp); nothing when none could be made, with the reason in
  // `error`.
  static std::optional<PrivateFolder> make(std::string& error);
  PrivateFolder(PrivateFolder&& other) noexcept;
  PrivateFolder& operator=(PrivateFolder&&) = delete;
  ~PrivateFolder();

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  explicit PrivateFolder(std::string path) : path_(std::move(path)) {}
  std::string path_;  // empty once moved from
};

}  // namespace koru
