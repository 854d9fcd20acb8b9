#pragma once
// Files of the print-out tests: a fresh directory for each test, and whole files read and written.

#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/temp_dir.h"

namespace koru::test {

using ScratchDirectory = TempDir;

inline std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace koru::test
