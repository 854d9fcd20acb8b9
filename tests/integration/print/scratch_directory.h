#pragma once
// Files of the print-out tests: a fresh directory for each test, and whole files read and written.

#include <fstream>
#include <string>

#include "tests/support/temp_dir.h"

namespace koru::test {

using ScratchDirectory = TempDir;

inline void writeFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace koru::test
