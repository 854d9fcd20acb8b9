// --help and --version of every program, and what any other "--" argument gets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/install/shell.h"

namespace koru::e2e {
namespace {

// Runs each program through the shell and checks its exit status and what it writes on standard
// output and on standard error. The table of programs gives the name expected in the messages and
// the path to run. A run keeps only one of the two outputs, so a test that needs both runs the
// program twice. Standard input is /dev/null throughout, so a program that asks a question meets
// the end of its input at once.
struct Program {
  std::string name;
  std::string path;
};

// koru must stay first: the tests that are about koru alone take programs()[0].
std::vector<Program> programs() {
  return {{"koru", KORU_PROGRAM},
          {"koru2phy", KORU2PHY_PROGRAM},
          {"koru2lwl", KORU2LWL_PROGRAM},
          {"koruclal", KORUCLAL_PROGRAM},
          {"koruconv", KORUCONV_PROGRAM}};
}

// Runs the program with its arguments, input from /dev/null, and keeps one of its two outputs.
ShellResult run(const Program& program, const std::string& arguments, bool keepStandardError) {
  // The order matters: standard error is first sent to where standard output goes, and only then
  // is standard output dropped. The other way round, both would end in /dev/null.
  const std::string redirect = keepStandardError ? " 2>&1 >/dev/null" : " 2>/dev/null";
  // The arguments go in unquoted so that the shell splits "e --help" into two words. The time
  // limit ends a program that hangs, which then fails the status check.
  return runShell("timeout 10 " + shellWord(program.path) + " " + arguments + " </dev/null" +
                  redirect);
}

TEST(LongOptions, HelpPrintsTheUsageOnStandardOutput) {
  for (const Program& program : programs()) {
    const ShellResult help = run(program, "--help", false);
    EXPECT_EQ(help.status, 0) << program.name;
    // The character after the name is checked too, or "Usage: koru2phy" would pass as the usage of
    // koru.
    EXPECT_TRUE(help.output.starts_with("Usage: " + program.name + "\n") ||
                help.output.starts_with("Usage: " + program.name + " "))
        << help.output;
    EXPECT_NE(help.output.find("man " + program.name), std::string::npos) << help.output;
    EXPECT_EQ(run(program, "--help", true).output, "") << program.name;
  }
}

TEST(LongOptions, KorusUsageNamesEveryOptionLetter) {
  const std::string usage = run(programs()[0], "--help", false).output;
  // The spaces around the letter keep a letter inside a word from counting.
  for (const char* letter : {"  e  ", "  c  ", "  f  ", "  a  ", "  r  "})
    EXPECT_NE(usage.find(letter), std::string::npos) << letter << "\n" << usage;
}

TEST(LongOptions, VersionPrintsTheNameAndTheVersion) {
  for (const Program& program : programs()) {
    const ShellResult version = run(program, "--version", false);
    EXPECT_EQ(version.status, 0) << program.name;
    EXPECT_EQ(version.output, program.name + " " + KORU_VERSION + "\n");
  }
}

TEST(LongOptions, TheFirstArgumentThatStartsWithTwoDashesDecides) {
  struct Case {
    std::string arguments;
    int status;
    bool onStandardOutput;  // otherwise the usage stands on standard error
  };
  // Order decides between "--help --bogus", which succeeds, and "--bogus --help", which fails with
  // 2. An argument without two dashes, such as e, is passed over. The match is on the whole word
  // and its case, so --helpme and --Help are unknown, and so is a bare "--".
  const std::vector<Case> cases = {
      {"e --help", 0, true},        {"--help --bogus", 0, true}, {"--version e", 0, true},
      {"--bogus --help", 2, false}, {"--helpme", 2, false},      {"--", 2, false},
      {"ec --e", 2, false},         {"--Help", 2, false},
  };
  for (const Program& program : programs())
    for (const Case& c : cases) {
      const ShellResult out = run(program, c.arguments, false);
      const ShellResult err = run(program, c.arguments, true);
      EXPECT_EQ(out.status, c.status) << program.name << " " << c.arguments;
      // Exactly one of the two outputs may hold text: standard output on success, standard error
      // on an unknown option.
      EXPECT_EQ(out.output.empty(), !c.onStandardOutput) << program.name << " " << c.arguments;
      EXPECT_EQ(err.output.empty(), c.onStandardOutput) << program.name << " " << c.arguments;
      if (c.status == 2) {
        EXPECT_TRUE(err.output.starts_with(program.name + ": unknown option ")) << err.output;
        EXPECT_NE(err.output.find("\nUsage: " + program.name), std::string::npos) << err.output;
      }
    }
}

TEST(LongOptions, AnUnknownOptionIsShownWithoutItsControlBytes) {
  // The shell's printf turns \033 into an ESC byte, and the double quotes keep the result one
  // argument. Only that byte becomes "?"; the printable "[2J" after it stays.
  const ShellResult err = run(programs()[0], "\"$(printf -- '--x\\033[2J')\"", true);
  EXPECT_EQ(err.status, 2);
  EXPECT_TRUE(err.output.starts_with("koru: unknown option --x?[2J\n")) << err.output;
}

// Without a "--" argument nothing changes: a converter still asks for its save file, and koru
// still wants a terminal. (koruconv reads its own command line.)
TEST(LongOptions, OtherArgumentsAreLeftAsTheyWere) {
  for (const Program& program : programs()) {
    if (program.name == "koruconv") continue;
    const ShellResult out = run(program, "-e x", false);
    if (program.name == "koru") {
      EXPECT_EQ(out.status, 1);
      EXPECT_EQ(run(program, "-e x", true).output,
                "koru: the standard input and output must be a terminal\n");
    } else if (program.name == "koruconv") {
      EXPECT_EQ(run(program, "-e x", true).output,
                "koruconv: x: the name tells no format; give one with --to\n");
      EXPECT_EQ(out.status, 1);
    } else {
      // The question goes to standard output, the one output this run keeps.
      EXPECT_NE(out.output.find("What is the name of the KORU save file?"), std::string::npos)
          << program.name << "\n"
          << out.output;
      EXPECT_EQ(out.status, 1) << program.name;  // the input ended
    }
  }
}

}  // namespace
}  // namespace koru::e2e
