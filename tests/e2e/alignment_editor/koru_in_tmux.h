#pragma once
// What the tests of alignments in a real terminal share: koru in tmux in a folder of the test's
// own, Biopython to read what it wrote, and the way out.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/e2e/alignment/alignment_tools.h"
#include "tests/e2e/support/tmux_session.h"
#include "tests/support/temp_dir.h"

namespace koru::e2e {

class KoruInTmux : public testing::Test {
 protected:
  void SetUp() override {
    if (!tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    ASSERT_FALSE(koruPath().empty()) << "KORU_BINARY names no program";
    options.directory = directory.string();
  }

  // The records Biopython reads from a file of `format`, gaps as '-'.
  static NamedResidues biopythonRecords(const std::string& format,
                                        const std::filesystem::path& file) {
    const ToolRead read = biopythonReads(format, file.string());
    EXPECT_TRUE(read.ok) << read.message;
    return read.records;
  }

  // F10 and Y: koru ends well.
  static void quit(TmuxSession& tmux) {
    tmux.sendKeys({"F10"});
    ASSERT_TRUE(tmux.waitForText("If you really want to quit you must type a Y"))
        << tmux.screenText();
    tmux.sendKeys({"y"});
    ASSERT_EQ(tmux.waitForExit(), 0) << tmux.screenText();
  }

  test::TempDir temp{"koru-e2e-alignment"};
  const std::filesystem::path directory{temp.directory()};
  TmuxOptions options;
};

}  // namespace koru::e2e
