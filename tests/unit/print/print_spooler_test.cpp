/*
 * Checks the search for a print command in a path list and the job that feeds it, with small shell
 * scripts in scratch directories standing in for lpr and lp. A job is opened, written to and then
 * submitted, and submit reports the outcome.
 */
#include "platform/print_spooler.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "tests/integration/print/scratch_directory.h"

namespace koru::test {
namespace {

void writeScript(const std::string& path, const std::string& body) {
  writeFileBytes(path, "#!/bin/sh\n" + body);
  chmod(path.c_str(), 0755);
}

TEST(PrintSpooler, LprIsPreferredAndLpServesWhereItIsAlone) {
  ScratchDirectory first, second;
  writeScript(second.path("lpr"), "exit 0\n");
  writeScript(first.path("lp"), "exit 0\n");
  writeFileBytes(first.path("lpr"), "not executable");
  // The doubled colon puts an empty entry into the list. The lpr in the later directory wins over
  // the lp in the earlier one.
  const std::string both = first.directory() + "::" + second.directory();
  EXPECT_EQ(findSpoolerCommand(both), second.path("lpr"));
  EXPECT_EQ(findSpoolerCommand(first.directory()), first.path("lp"));
  EXPECT_EQ(findSpoolerCommand("/nonexistent:"), std::nullopt);
}

TEST(PrintSpooler, TheSpoolerReadsThePrintOutOnItsInput) {
  ScratchDirectory bin;
  const std::string received = bin.path("received");
  writeScript(bin.path("lpr"), "cat > '" + received + "'\necho noise >&2\n");
  SpoolJob job;
  ASSERT_TRUE(job.open(bin.directory()));
  ASSERT_TRUE(job.write("page one\r\n\f"));
  ASSERT_TRUE(job.write(std::string("\033E\0", 3)));
  EXPECT_TRUE(job.submit());
  EXPECT_EQ(fileBytes(received), std::string("page one\r\n\f\033E\0", 14));
}

TEST(PrintSpooler, FailuresAreReported) {
  ScratchDirectory bin;
  SpoolJob none;
  EXPECT_FALSE(none.open(bin.directory()));
  EXPECT_FALSE(none.submit());

  // The script reads all its input before it exits with 1, so the write succeeds and the refusal
  // shows in submit.
  writeScript(bin.path("lpr"), "cat > /dev/null\nexit 1\n");
  SpoolJob refused;
  ASSERT_TRUE(refused.open(bin.directory()));
  ASSERT_TRUE(refused.write("text"));
  EXPECT_FALSE(refused.submit());
}

}  // namespace
}  // namespace koru::test
