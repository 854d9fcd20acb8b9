#pragma once
// What make install and the package put in place under a prefix, and how to look at it.

#include <filesystem>
#include <set>
#include <sstream>
#include <string>

namespace koru::e2e {

// The programs that are installed, as the build lists them.
inline std::set<std::string> installedPrograms() {
  std::set<std::string> programs;
  std::istringstream in(KORU_PROGRAMS);
  for (std::string program; std::getline(in, program, ',');) programs.insert(program);
  return programs;
}

// Every file under `prefix` (such as "/usr"): the programs, the help file, the man pages, the
// copyright file.
inline std::set<std::string> installedFiles(const std::string& prefix) {
  std::set<std::string> files = {prefix + "/share/koru/KORUHELP.FIL",
                                 prefix + "/share/doc/koru/copyright"};
  for (const std::string& program : installedPrograms()) {
    files.insert(prefix + "/bin/" + program);
    files.insert(prefix + "/share/man/man1/" + program + ".1.gz");
  }
  return files;
}

// The files (not folders) below `root`, as absolute paths with `root` taken off.
inline std::set<std::string> filesBelow(const std::filesystem::path& root) {
  std::set<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    if (!entry.is_directory()) files.insert("/" + entry.path().lexically_relative(root).string());
  return files;
}

}  // namespace koru::e2e
