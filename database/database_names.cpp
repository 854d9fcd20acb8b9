#include "database/database_names.h"

#include <algorithm>

#include "editor/editor.h"

namespace koru {

namespace {

constexpr std::size_t MaxKeyLength = 64;
// A value is a database base name as typed, which may be as long as any typed file name: cutting
// it shorter would make PUT write to another file than the one named.
constexpr std::size_t MaxValueLength = 79;

std::string_view boundedKey(std::string_view text) {
  return text.substr(0, MaxKeyLength);
}
std::string_view boundedValue(std::string_view text) {
  return text.substr(0, MaxValueLength);
}

}  // namespace

std::string lookupName(const DatabaseNames& names, std::string_view name) {
  name = boundedKey(name);
  for (const auto& [key, value] : names.values)
    if (key == name) return value;
  return {};
}

void setName(DatabaseNames& names, std::string_view name, std::string_view value) {
  name = boundedKey(name);
  auto found = std::find_if(names.values.begin(), names.values.end(),
                            [&](const auto& pair) { return pair.first == name; });
  if (value == "\"\"") {
    if (found != names.values.end()) names.values.erase(found);
    return;
  }
  if (found != names.values.end())
    found->second = std::string(boundedValue(value));
  else
    names.values.emplace_back(std::string(name), std::string(boundedValue(value)));
}

DatabaseNames& databaseNames(Editor& editor) {
  return commandState<DatabaseNames>(editor);
}

}  // namespace koru
