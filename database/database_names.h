#pragma once
// The database's list of named values, kept for the run.

#include <string>
#include <vector>

namespace koru {

struct DatabaseNames {
  std::vector<std::pair<std::string, std::string>> values;
};

}  // namespace koru
