// make install (of what is built) into a temporary DESTDIR: the installed koru finds its help file
// under share/koru, the installed converters answer --help, and make uninstall takes away every
// file it put there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/e2e/install/install_layout.h"
#include "tests/e2e/install/shell.h"
#include "tests/support/temp_dir.h"

namespace koru::e2e {
namespace {

namespace fs = std::filesystem;

// make with the build of these tests, the given variables and targets; its output on failure.
// The tests install what is built (install-built), since make install builds first, and a relink
// would take the programs away from tests that run them meanwhile.
ShellResult make(const std::string& variables, const std::string& targets) {
  return runShell("make -s -C " + shellWord(KORU_SOURCE_DIR) + " BUILD=" +
                  shellWord(KORU_BUILD_DIR) + " " + variables + " " + targets + " </dev/null 2>&1");
}

// The first line of the installed help file, so that the screen shows which file was opened.
constexpr std::string_view Marker = " THE INSTALLED HELP FILE";

TEST(Install, IntoADestdirAndOutAgain) {
  if (!tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  test::TempDir dir;
  const fs::path root = dir.path("root");
  const std::string variables = "PREFIX=/usr DESTDIR=" + shellWord(root.string()) +
                                " INSTALLED=" + shellWord(dir.path("installed.txt"));
  const ShellResult install = make(variables, "install-built");
  ASSERT_EQ(install.status, 0) << install.output;
  ASSERT_EQ(filesBelow(root), installedFiles("/usr"));

  const fs::path usr = root / "usr";
  EXPECT_EQ(test::fileBytes(usr / "share/koru/KORUHELP.FIL"),
            test::fileBytes(fs::path(KORU_SOURCE_DIR) / "data/KORUHELP.FIL"));
  EXPECT_EQ(test::fileBytes(usr / "share/doc/koru/copyright"),
            test::fileBytes(fs::path(KORU_BUILD_DIR) / "copyright"));
  for (const std::string& program : installedPrograms()) {
    const std::string page = (usr / "share/man/man1" / (program + ".1.gz")).string();
    EXPECT_EQ(runShell("gzip -dc " + shellWord(page)).output,
              test::fileBytes(fs::path(KORU_BUILD_DIR) / "man" / (program + ".1")));
  }

  // The help file opened is the installed one, not the copy in the build.
  std::string help = test::fileBytes(usr / "share/koru/KORUHELP.FIL");
  help.replace(0, help.find('\n'), Marker);
  std::ofstream(usr / "share/koru/KORUHELP.FIL", std::ios::binary) << help;
  {
    TmuxSession tmux(TmuxSession::command({(usr / "bin/koru").string(), "e"}));
    ASSERT_TRUE(tmux.waitForText(" INSERT ")) << tmux.screenText();
    tmux.sendKeys({"F3"});
    ASSERT_TRUE(tmux.waitForRow(3, Marker)) << tmux.screenText();
    tmux.sendKeys({"x"});
    ASSERT_TRUE(tmux.waitForText("F3=Help")) << tmux.screenText();
    tmux.sendKeys({"F10", "y"});
    EXPECT_EQ(tmux.waitForExit(), 0) << tmux.screenText();
  }

  for (const std::string& program : installedPrograms()) {
    if (program == "koru") continue;
    const ShellResult help =
        runShell(shellWord((usr / "bin" / program).string()) + " --help </dev/null 2>&1");
    EXPECT_EQ(help.status, 0) << program;
    EXPECT_TRUE(help.output.starts_with("Usage: " + program)) << help.output;
  }

  const ShellResult uninstall = make(variables, "uninstall");
  ASSERT_EQ(uninstall.status, 0) << uninstall.output;
  EXPECT_EQ(filesBelow(root), std::set<std::string>{});
  EXPECT_FALSE(fs::exists(usr / "share/koru"));
  EXPECT_FALSE(fs::exists(usr / "share/doc/koru"));
  EXPECT_FALSE(fs::exists(dir.path("installed.txt")));
  EXPECT_NE(make(variables, "uninstall").status, 0);  // nothing is listed any more
}

}  // namespace
}  // namespace koru::e2e
