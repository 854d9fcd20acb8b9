#pragma once
// DOS wildcard patterns for file names.
//
// A name and a pattern are both cut at their last '.' into a base and an extension (a name with
// no '.' has an empty extension), and each part is matched on its own as DOS matched the eight
// and three characters of a name: '?' stands for any one character, or for none once the name's
// part has ended; '*' matches the rest of the part, and whatever follows it in that part of the
// pattern is ignored. Letters match regardless of case. So "*.*" matches every name, dotted or
// not, and "*" only names without an extension.

#include <string_view>

namespace koru {

bool matchesDosPattern(std::string_view pattern, std::string_view name);

}  // namespace koru
