#include "files/rescue_file.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "files/workspace_image.h"
#include "platform/unique_fd.h"

namespace koru {

namespace {

constexpr std::string_view Prefix = "koru-rescue-";
constexpr std::string_view Extension = ".sav";

std::string homeDirectory() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) return user->pw_dir;
  return {};
}

bool isRescueName(const std::string& name) {
  return name.starts_with(Prefix) && name.ends_with(Extension);
}

}  // namespace

std::optional<std::string> writeRescueFile(const std::vector<uint8_t>& image,
                                           const std::string& directory, std::time_t when) {
  if (directory.empty()) return std::nullopt;
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string stem =
      (std::filesystem::path(directory) / (std::string(Prefix) + stamp)).string();
  for (int number = 1; number <= 100; ++number) {
    const std::string path =
        stem + (number == 1 ? "" : "-" + std::to_string(number)) + std::string(Extension);
    if (writeNewFile(path, image.data(), image.size())) return path;
    if (errno != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

Rescue rescueWorkspace(const Editor& editor) {
  Rescue rescue;
  if (!workspaceChanged(editor)) return rescue;
  rescue.needed = true;
  const std::vector<uint8_t> image = workspaceImage(editor);
  const std::time_t now = std::time(nullptr);
  for (const std::string& directory : {editor.startDirectory, homeDirectory()}) {
    if (const auto path = writeRescueFile(image, directory, now)) {
      rescue.path = *path;
      break;
    }
  }
  return rescue;
}

std::optional<std::string> newestRescueFile(const std::string& directory) {
  namespace fs = std::filesystem;
  std::optional<std::string> newest;
  fs::file_time_type newestTime{};
  std::error_code error;
  for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    std::error_code statError;
    if (!isRescueName(name) || !it->is_regular_file(statError)) continue;
    const fs::file_time_type time = it->last_write_time(statError);
    if (statError) continue;
    if (!newest || time > newestTime || (time == newestTime && name > *newest)) {
      newest = name;
      newestTime = time;
    }
  }
  return newest;
}

}  // namespace koru
