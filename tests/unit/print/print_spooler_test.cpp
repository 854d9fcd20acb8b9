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
  writeScript(second.file("lpr"), "exit 0\n");
  writeScript(first.file("lp"), "exit 0\n");
  writeFileBytes(first.file("lpr"), "not executable");
  const std::string both = first.path.string() + "::" + second.path.string();
  EXPECT_EQ(findSpoolerCommand(both), second.file("lpr"));
  EXPECT_EQ(findSpoolerCommand(first.path.string()), first.file("lp"));
  EXPECT_EQ(findSpoolerCommand("/nonexistent:"), std::nullopt);
}

TEST(PrintSpooler, TheSpoolerReadsThePrintOutOnItsInput) {
  ScratchDirectory bin;
  const std::string received = bin.file("received");
  writeScript(bin.file("lpr"), "cat > '" + received + "'\necho noise >&2\n");
  SpoolJob job;
  ASSERT_TRUE(job.open(bin.path.string()));
  ASSERT_TRUE(job.write("page one\r\n\f"));
  ASSERT_TRUE(job.write(std::string("\033E\0", 3)));
  EXPECT_TRUE(job.submit());
  EXPECT_EQ(fileBytes(received), std::string("page one\r\n\f\033E\0", 14));
}

TEST(PrintSpooler, FailuresAreReported) {
  ScratchDirectory bin;
  SpoolJob none;
  EXPECT_FALSE(none.open(bin.path.string()));
  EXPECT_FALSE(none.submit());

  writeScript(bin.file("lpr"), "cat > /dev/null\nexit 1\n");
  SpoolJob refused;
  ASSERT_TRUE(refused.open(bin.path.string()));
  ASSERT_TRUE(refused.write("text"));
  EXPECT_FALSE(refused.submit());
}

}  // namespace
}  // namespace koru::test
