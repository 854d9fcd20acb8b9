/*
 * Builds and takes apart paths purely as text, without looking at the disk, so symbolic links are
 * not followed when ".." is resolved. Answers are completed and made absolute first, then split at
 * the last slash into a directory and a name.
 */
#include "filer/search_pattern.h"

#include <filesystem>

namespace koru {

namespace {

bool endsWith(std::string_view text, std::string_view end) {
  // The size test comes first because substr throws when its start lies beyond the text.
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

std::string fullPathFrom(std::string_view directory, std::string_view name) {
  const std::filesystem::path typed{std::string(name)};
  const std::filesystem::path whole =
      typed.is_absolute() ? typed : std::filesystem::path{std::string(directory)} / typed;
  return whole.lexically_normal().string();
}

std::string defaultSearchPattern(std::string_view directory) {
  return std::string(directory) + (endsWith(directory, "/") ? "*.*" : "/*.*");
}

std::string searchPatternFromAnswer(std::string_view answer, std::string_view directory) {
  std::string pattern(answer);
  if (endsWith(pattern, "/")) {
    pattern += "*.*";
  } else if (endsWith(pattern, "..")) {
    pattern += "/*.*";
  }
  return fullPathFrom(directory, pattern);
}

SearchPattern splitSearchPattern(std::string_view pattern) {
  const std::size_t slash = pattern.rfind('/');
  if (slash == std::string_view::npos) return {".", std::string(pattern)};
  return {std::string(pattern.substr(0, slash == 0 ? 1 : slash)),
          std::string(pattern.substr(slash + 1))};
}

std::string directoryOf(std::string_view path) {
  return splitSearchPattern(path).directory;
}

}  // namespace koru
