#pragma once
// A database in a fresh temporary directory: its index written from lines, its data from bytes,
// and both read back as they stand on disk.

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "database/database_files.h"

namespace koru::test {

class DatabaseFixture {
 public:
  explicit DatabaseFixture(std::string base = "db") {
    std::string pattern = (std::filesystem::temp_directory_path() / "koru-db-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
    directory_ = pattern;
    base_ = path(base);
  }
  ~DatabaseFixture() {
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
  }
  DatabaseFixture(const DatabaseFixture&) = delete;
  DatabaseFixture& operator=(const DatabaseFixture&) = delete;

  std::string path(const std::string& name) const { return (directory_ / name).string(); }
  std::string directory() const { return directory_.string(); }
  // The database's base name as a full path, and its files.
  const std::string& base() const { return base_; }
  DatabasePaths paths() const { return {base_ + ".sqn", base_ + ".sin"}; }

  void writeFile(const std::string& file, const std::string& bytes) const {
    std::ofstream(file, std::ios::binary) << bytes;
  }
  std::string readFile(const std::string& file) const {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Writes the index from lines (each ended by CR LF) and the data file.
  void write(std::initializer_list<std::string> lines, const std::string& data) const {
    std::string index;
    for (const std::string& line : lines) index += line + "\r\n";
    writeFile(paths().index, index);
    writeFile(paths().data, data);
  }
  std::string index() const { return readFile(paths().index); }
  std::string data() const { return readFile(paths().data); }
  // The names in the directory, sorted, each followed by a blank.
  std::string listing() const {
    std::string names;
    std::vector<std::string> sorted;
    for (const auto& entry : std::filesystem::directory_iterator(directory_))
      sorted.push_back(entry.path().filename().string());
    std::sort(sorted.begin(), sorted.end());
    for (const std::string& name : sorted) names += name + " ";
    return names;
  }

 private:
  std::filesystem::path directory_;
  std::string base_;
};

// Both files of a database as they stand on disk.
struct DatabaseFiles {
  std::string index;
  std::string data;
  bool operator==(const DatabaseFiles&) const = default;
};

inline DatabaseFiles filesOf(const DatabaseFixture& db) {
  return {db.index(), db.data()};
}

inline std::span<const uint8_t> bytesOf(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace koru::test
