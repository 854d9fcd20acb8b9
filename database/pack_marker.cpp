#include "database/pack_marker.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "platform/regular_file.h"
#include "platform/unique_fd.h"
#include "savefile/side_files.h"

namespace koru {

namespace {

constexpr std::size_t MaxMarkerSize = 4096;

std::string nameOf(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

std::string beside(const std::string& path, const std::string& name) {
  return (std::filesystem::path(path).parent_path() / name).string();
}

// The files a marker names: two lines, each ended by a line end, each the name of a side file
// of the index and of the data file in that order. Nothing for anything else, which only a
// marker cut short by a crash can be.
std::optional<PackedFiles> parseMarker(const std::string& text, const DatabasePaths& paths) {
  const std::size_t first = text.find('\n');
  if (first == std::string::npos || text.back() != '\n') return std::nullopt;
  const std::string index = text.substr(0, first);
  const std::string data = text.substr(first + 1, text.size() - first - 2);
  if (data.find('\n') != std::string::npos || !isSideFileName(index, paths.index) ||
      !isSideFileName(data, paths.data))
    return std::nullopt;
  return PackedFiles{beside(paths.index, index), beside(paths.data, data)};
}

bool moveFile(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0 || errno == ENOENT;
}

}  // namespace

std::string packMarkerPath(const DatabasePaths& paths) {
  return paths.index + ".pack";
}

bool writePackMarker(const DatabasePaths& paths, const PackedFiles& packed) {
  const std::string marker = packMarkerPath(paths);
  const std::string text = nameOf(packed.index) + "\n" + nameOf(packed.data) + "\n";
  if (!writeNewFile(marker, text.data(), text.size())) return false;
  if (syncDirectoryOf(marker)) return true;
  ::unlink(marker.c_str());
  return false;
}

bool movePackedFiles(const DatabasePaths& paths, const PackedFiles& packed) {
  const std::string marker = packMarkerPath(paths);
  // The data first: should the index not follow, the marker still says that it must.
  if (!moveFile(packed.data, paths.data) || !moveFile(packed.index, paths.index) ||
      !syncDirectoryOf(paths.index) || ::unlink(marker.c_str()) != 0)
    return false;
  // Should the removal not last, the marker that comes back names files that are gone: the next
  // open removes it again.
  (void)syncDirectoryOf(marker);
  return true;
}

bool settleDatabase(const DatabasePaths& paths) {
  const std::string marker = packMarkerPath(paths);
  std::string text;
  switch (readRegularFile(marker, MaxMarkerSize, text)) {
    case RegularFileStatus::NotFound:
      break;
    case RegularFileStatus::Opened:
    case RegularFileStatus::TooLarge:
      if (const auto packed = parseMarker(text, paths)) {
        if (!movePackedFiles(paths, *packed)) return false;
      } else if (::unlink(marker.c_str()) != 0) {
        return false;
      }
      break;
    case RegularFileStatus::NotRegular:
    case RegularFileStatus::Failed:
      return false;
  }
  removeLeftoverSideFiles(paths.index);
  removeLeftoverSideFiles(paths.data);
  return true;
}

}  // namespace koru
