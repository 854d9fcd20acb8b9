#pragma once
// A database in a fresh temporary directory: its index written from lines, its data from bytes,
// and both read back as they stand on disk.

#include <fstream>
#include <initializer_list>
#include <span>
#include <string>

#include "database/database_files.h"
#include "tests/support/temp_dir.h"

namespace koru::test {

class DatabaseFixture {
 public:
  explicit DatabaseFixture(std::string base = "db") : base_(directory_.path(base)) {}

  std::string path(const std::string& name) const { return directory_.path(name); }
  std::string directory() const { return directory_.directory(); }
  // The database's base name as a full path, and its files.
  const std::string& base() const { return base_; }
  DatabasePaths paths() const { return {base_ + ".sqn", base_ + ".sin"}; }

  void writeFile(const std::string& file, const std::string& bytes) const {
    std::ofstream(file, std::ios::binary) << bytes;
  }
  std::string readFile(const std::string& file) const { return fileBytes(file); }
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
  std::string listing() const { return directory_.listing(); }

 private:
  TempDir directory_{"koru-db"};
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
