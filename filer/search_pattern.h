#pragma once
// The paths the FILER works with: full paths formed from what the user typed, and the search
// pattern of a directory listing (a directory followed by a DOS wildcard name).

#include <string>
#include <string_view>

namespace koru {

// `name` as a full path: taken from `directory` when it is relative, with "." and ".." resolved.
std::string fullPathFrom(std::string_view directory, std::string_view name);

// The directory followed by "*.*" when it ends in '/', else by "/*.*".
std::string defaultSearchPattern(std::string_view directory);

// A typed pattern made whole: "*.*" after a trailing '/', "/*.*" after a trailing "..", then
// expanded to a full path from `directory`.
std::string searchPatternFromAnswer(std::string_view answer, std::string_view directory);

struct SearchPattern {
  std::string directory;  // where to search
  std::string name;       // the DOS wildcard name to match there
};
SearchPattern splitSearchPattern(std::string_view pattern);

// The directory part of a full path ("/" for a name in the root).
std::string directoryOf(std::string_view path);

}  // namespace koru
