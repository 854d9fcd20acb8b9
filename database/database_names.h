#pragma once
// The database's list of named values ("outdb", "libdir"), kept for the run.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace koru {

struct Editor;

struct DatabaseNames {
  std::vector<std::pair<std::string, std::string>> values;  // in the order they were first set
};

// The value stored under `name` (compared exactly), or the empty text.
std::string lookupName(const DatabaseNames& names, std::string_view name);
// Replaces or adds the value of `name`; the value "" (two double quotes) removes the name.
// Names keep at most 64 characters, values 79 (a typed file name).
void setName(DatabaseNames& names, std::string_view name, std::string_view value);

// The editor's names, none at the start.
DatabaseNames& databaseNames(Editor& editor);

}  // namespace koru
