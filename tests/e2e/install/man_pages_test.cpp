// The man pages: one for every program, each rendered by groff and by man without a warning,
// and with a NAME line that whatis and apropos can read. The pages looked at are the build's, with
// the version filled in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "tests/e2e/install/install_layout.h"
#include "tests/e2e/install/shell.h"

namespace koru::e2e {
namespace {

namespace fs = std::filesystem;

std::set<std::string> manPages() {
  std::set<std::string> pages;
  for (const std::string& program : installedPrograms())
    pages.insert((fs::path(KORU_BUILD_DIR) / "man" / (program + ".1")).string());
  return pages;
}

TEST(ManPages, EveryProgramHasOneWithItsVersion) {
  for (const std::string& page : manPages()) {
    ASSERT_TRUE(fs::is_regular_file(page)) << page;
    const ShellResult header = runShell("head -1 " + shellWord(page));
    EXPECT_NE(header.output.find(" \"" + fs::path(page).stem().string() + " " KORU_VERSION "\" "),
              std::string::npos)
        << header.output;
  }
}

TEST(ManPages, RenderWithoutWarnings) {
  ASSERT_FALSE(manPages().empty());
  for (const std::string& page : manPages()) {
    const ShellResult groff = runShell("groff -man -ww -z -t " + shellWord(page) + " 2>&1");
    EXPECT_EQ(groff.status, 0) << page;
    EXPECT_EQ(groff.output, "") << page;
    const ShellResult man = runShell("LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings=w -l " +
                                     shellWord(page) + " 2>&1 >/dev/null");
    EXPECT_EQ(man.status, 0) << page;
    EXPECT_EQ(man.output, "") << page;
    const ShellResult whatis = runShell("lexgrog " + shellWord(page) + " 2>&1");
    EXPECT_EQ(whatis.status, 0) << page << "\n" << whatis.output;
    const std::string program = fs::path(page).stem().string();
    EXPECT_NE(whatis.output.find("\"" + program + " - "), std::string::npos) << whatis.output;
  }
}

// Characters of a UTF-8 line.
std::size_t width(const std::string& line) {
  std::size_t characters = 0;
  for (const char c : line) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return characters;
}

// No line runs over 80 columns, not even in the examples and key tables, which are not filled.
TEST(ManPages, FitEightyColumns) {
  for (const std::string& page : manPages()) {
    const ShellResult text =
        runShell("LC_ALL=C.UTF-8 MANWIDTH=80 man -l " + shellWord(page) + " 2>/dev/null | col -b");
    std::istringstream lines(text.output);
    for (std::string line; std::getline(lines, line);)
      EXPECT_LE(width(line), 80u) << page << ": " << line;
  }
}

// koru's page names every key with Alt, Ctrl or Shift that the help pages name, second keys
// included, so that a key added to the help is not missing from the man page.
TEST(ManPages, KorusPageNamesEveryKeyOfTheHelpPages) {
  std::ifstream file(fs::path(KORU_SOURCE_DIR) / "data/KORUHELP.FIL", std::ios::binary);
  const std::string help{std::istreambuf_iterator<char>(file), {}};
  const std::string page = (fs::path(KORU_BUILD_DIR) / "man/koru.1").string();
  const std::string text =
      runShell("LC_ALL=C.UTF-8 MANWIDTH=80 man -l " + shellWord(page) + " 2>/dev/null | col -b")
          .output;
  const std::regex key(R"((Alt|Ctrl|Shift)-[A-Za-z0-9=]+)");
  int keys = 0;
  for (auto it = std::sregex_iterator(help.begin(), help.end(), key); it != std::sregex_iterator();
       ++it, ++keys)
    EXPECT_NE(text.find(it->str()), std::string::npos) << it->str();
  EXPECT_GT(keys, 50);
}

}  // namespace
}  // namespace koru::e2e
