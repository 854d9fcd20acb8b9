// The Debian package of make deb, built by cpack into a temporary folder: its files, its fields
// and its copyright file, and, when the tests run as root, dpkg -i, /usr/bin/koru in a terminal,
// and dpkg -r.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "tests/e2e/install/install_layout.h"
#include "tests/e2e/install/shell.h"
#include "tests/support/polling.h"
#include "tests/support/temp_dir.h"

namespace koru::e2e {
namespace {

namespace fs = std::filesystem;

std::string trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

// The test machine's own architecture, such as amd64; it is part of the package's file name and
// the value its Architecture field must have.
std::string architecture() {
  return trimmed(runShell("dpkg --print-architecture").output);
}

class DebianPackage : public testing::Test {
 protected:
  void SetUp() override {
    // Standard error joins standard output, so a failed build puts cpack's own messages into the
    // assertion text. With /dev/null as input, nothing can wait for an answer.
    const ShellResult cpack =
        runShell("cpack --config " + shellWord(KORU_BUILD_DIR) + "/CPackConfig.cmake -G DEB -B " +
                 shellWord(dir_.directory()) + " </dev/null 2>&1");
    ASSERT_EQ(cpack.status, 0) << cpack.output;
    // The name is checked along with the build: on an amd64 machine only koru_VERSION_amd64.deb is
    // accepted, and another spelling fails the next assertion.
    package_ = dir_.path("koru_" + std::string(KORU_VERSION) + "_" + architecture() + ".deb");
    ASSERT_TRUE(fs::is_regular_file(package_)) << cpack.output;
  }

  // A field of the package's control file.
  std::string field(const std::string& name) const {
    return trimmed(runShell("dpkg-deb -f " + shellWord(package_) + " " + name).output);
  }

  test::TempDir dir_;
  std::string package_;
};

TEST_F(DebianPackage, HoldsTheFilesOfMakeInstallUnderUsr) {
  const ShellResult listing = runShell("dpkg-deb --contents " + shellWord(package_));
  ASSERT_EQ(listing.status, 0);
  std::map<std::string, std::string> modes;  // path → permissions and owner
  std::istringstream lines(listing.output);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string mode, owner, size, date, time, path;
    words >> mode >> owner >> size >> date >> time >> path;
    EXPECT_EQ(owner, "root/root") << line;
    EXPECT_TRUE(path.starts_with("./usr/")) << line;
    if (!mode.starts_with('d')) modes[path.substr(1)] = mode;
  }
  std::set<std::string> files;
  for (const auto& [path, mode] : modes) files.insert(path);
  EXPECT_EQ(files, installedFiles("/usr"));
  for (const std::string& program : installedPrograms())
    EXPECT_EQ(modes["/usr/bin/" + program], "-rwxr-xr-x") << program;
  EXPECT_EQ(modes["/usr/share/koru/KORUHELP.FIL"], "-rw-r--r--");
  EXPECT_EQ(modes["/usr/share/doc/koru/copyright"], "-rw-r--r--");
}

TEST_F(DebianPackage, DeclaresWhatItNeedsAndSuggestsTheProgramsItWritesFor) {
  EXPECT_EQ(field("Package"), "koru");
  EXPECT_EQ(field("Version"), KORU_VERSION);
  EXPECT_EQ(field("Architecture"), architecture());
  const std::string depends = field("Depends");
  // Only the library and the start of its version bound are compared; the number after >= is left
  // open.
  for (const char* library : {"libc6 (>= ", "libstdc++6 (>= ", "libgcc-s1 (>= "})
    EXPECT_NE(depends.find(library), std::string::npos) << depends;
  EXPECT_EQ(field("Suggests"), "phylip, clustalw, clustalo");
  EXPECT_EQ(field("Section"), "science");
}

// LICENSE as the copyright file gives it: the holders of its copyright line and the licence's
// text, from the grant to the end.
struct Licence {
  std::string copyright;
  std::string text;
};

Licence licenceOfTheSources() {
  const std::string licence = test::fileBytes(fs::path(KORU_SOURCE_DIR) / "LICENSE");
  const std::string copyrightLine = "Copyright (c) ";
  const std::size_t line = licence.find(copyrightLine);
  const std::size_t grant = licence.find("Permission is hereby granted");
  if (line == std::string::npos || grant == std::string::npos) return {};
  const std::size_t holders = line + copyrightLine.size();
  return {licence.substr(holders, licence.find('\n', holders) - holders),
          trimmed(licence.substr(grant))};
}

// Debian's reading of the copyright file (python3-debian, strict): its format, then the
// copyright and the licence of the files paragraph that covers koru, then the licence's text.
constexpr const char* ReadCopyright = R"(
import sys
from debian import copyright
parsed = copyright.Copyright(open(sys.argv[1]), strict=True)
files = parsed.find_files_paragraph('usr/bin/koru')
print(parsed.header.format)
print(files.copyright)
print(files.license.synopsis)
for paragraph in parsed.all_license_paragraphs():
    if paragraph.license.synopsis == files.license.synopsis:
        print(paragraph.license.text)
)";

TEST_F(DebianPackage, HoldsLicenseAsADebianCopyrightFile) {
  const std::string root = dir_.path("root");
  ASSERT_EQ(runShell("dpkg-deb -x " + shellWord(package_) + " " + shellWord(root)).status, 0);
  const std::string copyright = root + "/usr/share/doc/koru/copyright";
  ASSERT_TRUE(fs::is_regular_file(copyright));

  const ShellResult read = runShell("/usr/bin/python3 -c " + shellWord(ReadCopyright) + " " +
                                    shellWord(copyright) + " 2>&1");
  ASSERT_EQ(read.status, 0) << read.output << "(scripts/install-deps.sh installs python3-debian)";
  const Licence licence = licenceOfTheSources();
  ASSERT_FALSE(licence.text.empty());
  EXPECT_EQ(read.output, "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n" +
                             licence.copyright + "\nExpat\n" + licence.text + "\n");
  // The text is the Expat (MIT) licence word for word, as licensecheck tells licences.
  EXPECT_EQ(runShell("licensecheck --shortname-scheme=debian " + shellWord(copyright)).output,
            copyright + ": Expat\n");
}

// Holds a lock that every test run on this machine takes before it changes the installed packages.
class MachineLock {
 public:
  // flock waits until the other run lets go. O_CLOEXEC matters because the lock belongs to the
  // open file: a command started by the test that inherited the descriptor would keep the lock
  // after this process closed it.
  MachineLock() : fd_(::open("/tmp/koru-dpkg.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0666)) {
    if (fd_ >= 0) ::flock(fd_, LOCK_EX);
  }
  ~MachineLock() {
    // Closing the descriptor releases the lock. The file stays in /tmp for the next run to open.
    if (fd_ >= 0) ::close(fd_);
  }
  bool held() const { return fd_ >= 0; }

 private:
  int fd_;
};

bool packageInstalled() {
  // The single quotes keep the shell from expanding ${Status}. A package dpkg does not know gives
  // empty output, and one removed with its configuration left behind has another status, so both
  // count as not installed.
  return runShell("dpkg-query -W -f='${Status}' koru 2>/dev/null").output == "install ok installed";
}

// dpkg, tried again while another dpkg or apt on the machine holds its lock.
ShellResult dpkg(const std::string& arguments) {
  ShellResult result;
  test::pollUntil(
      [&] {
        result = runShell("dpkg " + arguments + " </dev/null 2>&1");
        return result.status == 0 || result.output.find("lock") == std::string::npos;
      },
      std::chrono::seconds(60), std::chrono::seconds(1));
  return result;
}

// Removes the package when the test ends, however it ends.
class Removal {
 public:
  ~Removal() { remove(); }
  ShellResult remove() {
    if (done_) return {0, ""};
    // Set before dpkg runs, so the package is removed once: after an explicit call the destructor
    // gets the empty success result and does nothing.
    done_ = true;
    return dpkg("-r koru");
  }

 private:
  bool done_ = false;
};

TEST_F(DebianPackage, InstallsWithDpkgRunsAndIsRemovedAgain) {
  if (::geteuid() != 0) GTEST_SKIP() << "dpkg -i needs root: run the tests as root to try it";
  if (!tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  // Taken before the check for an installed package, so that a package another run has installed
  // for a moment is not mistaken for the user's. Declared before the Removal, it is destroyed
  // after it, and the lock still covers the clean-up.
  MachineLock lock;
  ASSERT_TRUE(lock.held());
  if (packageInstalled())
    GTEST_SKIP() << "a koru package is installed on this machine already; this test leaves it "
                    "alone (dpkg -r koru removes it)";

  const ShellResult install = dpkg("-i " + shellWord(package_));
  // Stands after the skip, which must leave an existing package alone, and before the assertion,
  // which returns from the test: a failed installation is cleaned up too.
  Removal removal;
  ASSERT_EQ(install.status, 0) << install.output;
  EXPECT_EQ(runShell("/usr/bin/koru --version").output, "koru " + std::string(KORU_VERSION) + "\n");
  EXPECT_EQ(trimmed(runShell("man -w koru").output), "/usr/share/man/man1/koru.1.gz");
  {
    TmuxSession tmux(TmuxSession::command({"/usr/bin/koru", "e"}));
    ASSERT_TRUE(tmux.waitForText(" INSERT ")) << tmux.screenText();
    tmux.sendKeys({"F3"});  // the help file in /usr/share/koru
    ASSERT_TRUE(
        tmux.waitForRow(1, "      HELP  Window       F3 for more      or     any other key quit"))
        << tmux.screenText();
    tmux.sendKeys({"x", "F10", "y"});
    EXPECT_EQ(tmux.waitForExit(), 0) << tmux.screenText();
  }

  // Removed by hand here so that dpkg's result can be checked.
  const ShellResult removed = removal.remove();
  EXPECT_EQ(removed.status, 0) << removed.output;
  EXPECT_FALSE(packageInstalled());
  for (const std::string& file : installedFiles("/usr")) EXPECT_FALSE(fs::exists(file)) << file;
}

}  // namespace
}  // namespace koru::e2e
