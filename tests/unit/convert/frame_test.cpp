/*
 * Runs the whole converter dialogue for the PHYLIP, LWL85 and Clustal profiles against a scripted
 * console. A test writes a save file into a temporary directory, passes the answers in the order
 * the prompts ask for them, then looks at the exit status, the lines shown and the bytes of the
 * output file. The scripted answers are part of the check: one too many fails the run, and one too
 * few looks like the end of input, which the converter turns into status 1. The profiles share the
 * dialogue but differ in limits, name width, accepted types and the questions they ask.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "convert/clustal/clustal_writer.h"
#include "convert/converter.h"
#include "convert/lwl85/lwl85_writer.h"
#include "convert/phylip/phylip_writer.h"
#include "platform/system_resources.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_directory.h"
#include "tests/unit/savefile/another_user.h"
#include "tests/unit/savefile/save_files.h"

namespace koru {
namespace {

namespace fs = std::filesystem;
using test::residuesOf;
using test::SavedSequence;

// Answers from a list; what is written is kept as lines.
class ScriptConsole : public ConverterConsole {
 public:
  explicit ScriptConsole(std::vector<std::string> answers)
      : answers_(answers.begin(), answers.end()) {}
  void showBanner(std::string_view title, std::string_view note) override {
    banner = {std::string(title), std::string(note)};
  }
  // Text gathers in current_ until endLine, so a prompt and the answer echoed after it end up as
  // one entry in lines, such as ">10".
  void write(std::string_view text) override { current_ += text; }
  void endLine() override {
    lines.push_back(current_);
    current_.clear();
  }
  // An empty list gives nullopt, which stands for the end of input and differs from an empty
  // answer, the bare Enter key. The answer is cut to maxLength and echoed with a line end, so the
  // expected dialogues contain what was typed.
  std::optional<std::string> readLine(std::size_t maxLength) override {
    if (answers_.empty()) return std::nullopt;
    std::string answer = answers_.front().substr(0, maxLength);
    answers_.pop_front();
    write(answer);
    endLine();
    return answer;
  }
  // A key takes a whole entry from the list but uses its first character; an empty entry counts as
  // Enter. Unlike readLine it echoes nothing, so the key does not show up in lines.
  std::optional<uint8_t> readKey() override {
    if (answers_.empty()) return std::nullopt;
    const std::string answer = answers_.front();
    answers_.pop_front();
    return answer.empty() ? uint8_t{'\r'} : static_cast<uint8_t>(answer[0]);
  }
  // True once the script is used up. A leftover answer means that the converter asked fewer
  // questions than the test expected.
  bool answered() const { return answers_.empty(); }
  bool hasLine(const std::string& text) const {
    return std::find(lines.begin(), lines.end(), text) != lines.end();
  }
  std::size_t countOf(const std::string& text) const {
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), text));
  }
  // The lines from the first that equals `from`, `count` of them.
  std::vector<std::string> linesFrom(const std::string& from, std::size_t count) const {
    auto at = std::find(lines.begin(), lines.end(), from);
    std::vector<std::string> found;
    for (; at != lines.end() && found.size() < count; ++at) found.push_back(*at);
    return found;
  }

  std::vector<std::string> banner;
  std::vector<std::string> lines;

 private:
  std::deque<std::string> answers_;
  std::string current_;
};

class ConverterFrame : public ::testing::Test {
 protected:
  std::string path(const std::string& name) const { return (directory / name).string(); }
  // The default name suits tests with one save file. A second file in the same test needs its own
  // name, or it would replace the first.
  std::string save(const std::vector<SavedSequence>& sequences,
                   const std::string& name = "in.sav") {
    EXPECT_TRUE(test::writeSaveFile(path(name), sequences));
    return path(name);
  }
  std::string output() const {
    // Binary mode keeps the \r\n line ends, which the expected strings spell out. A missing file
    // reads as an empty string, so tests that care whether it exists ask the file system.
    std::ifstream in(path("out.txt"), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  int run(const ConverterProfile& profile, std::vector<std::string> answers) {
    // A fresh console drops the banner and lines of an earlier run, so checks after a second run
    // see that run alone. Anything needed from the first must be checked before.
    console = ScriptConsole(std::move(answers));
    const int status = runConverter(profile, console, system);
    EXPECT_TRUE(console.answered()) << "answers left over";
    return status;
  }
  // Counts what lies in the temporary directory, which shows whether a run left an extra file
  // beside the expected ones.
  std::size_t entries() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(directory), {}));
  }

  // directory is initialised from temp, so temp has to be declared first.
  test::TempDir temp{"koru-frame"};
  const fs::path directory{temp.directory()};
  FixedSystemResources system;
  ScriptConsole console{{}};
};

const std::vector<SavedSequence> ThreeN = {
    {"alpha", 'N', "ACGTACGTAC"}, {"beta", 'N', "ACGTACGTAA"}, {"gamma", 'N', "ACGTACGTTT"}};

TEST_F(ConverterFrame, TheBannerAndTheWholeDialogueOfAPhylipRun) {
  const std::string file = save(ThreeN);
  // The three answers meet the prompts for the save file, the common length and the output file.
  // No key is needed because out.txt does not exist yet.
  EXPECT_EQ(run(PhylipProfile, {file, "10", path("out.txt")}), 0);
  EXPECT_EQ(console.banner, (std::vector<std::string>{
                                "               KORU  to  PHYLIP  file  conversion  utility.",
                                "     NOTE:  The default maximum sequence length is 5000 sites "}));
  const std::vector<std::string> expected = {
      "",
      "What is the name of the KORU save file?    ....   <RET> to abort",
      ">" + file,
      "",
      "          Begining input phase",
      "",
      "",
      "     Converting sequences of type N",
      "",
      "          Accepting ALPHA     ",
      "          Accepting BETA      ",
      "          Accepting GAMMA     ",
      "",
      "     All sequences should be the same length...",
      "      which should not exceed the maximum of the target PHYLIP program.",
      "",
      "          The first valid sequence is   10 sites long",
      "          The shortest is  10",
      "          The longest  is  10",
      "",
      "     Specify a length for all of the sequences",
      "     Don't exceed the maximum allowed by the target program!",
      "     >10",
      "",
      "",
      "",
      "            Checking for NAME Conflicts",
      "",
      "",
      "Output filename?",
      ">" + path("out.txt"),
      "",
      "     Begining OUTPUT phase",
      "",
      "",
      "That's all folks",
  };
  EXPECT_EQ(console.lines, expected);
  EXPECT_EQ(output(),
            "3     10\r\nALPHA     ACGTACGTAC\r\nBETA      ACGTACGTAA\r\nGAMMA     "
            "ACGTACGTTT\r\n");
}

TEST_F(ConverterFrame, TheFirstAcceptedTypeDecides) {
  // The first sequence is N, so b is dropped as P and three sequences remain, enough for PHYLIP.
  // The count at the start of the output is therefore 3, not 4.
  const std::string npnn =
      save({{"a", 'N', "ACGT"}, {"b", 'P', "MKV"}, {"c", 'N', "ACGT"}, {"d", 'N', "ACGA"}});
  EXPECT_EQ(run(PhylipProfile, {npnn, "4", path("out.txt")}), 0);
  EXPECT_TRUE(console.hasLine("     Converting sequences of type N"));
  EXPECT_EQ(output().substr(0, 6), "3     ");
  EXPECT_FALSE(console.hasLine("          Accepting B         "));

  const std::string pnpp = save(
      {{"a", 'P', "MKVL"}, {"b", 'N', "ACGT"}, {"c", 'P', "MKVA"}, {"d", 'P', "MKV"}}, "p.sav");
  fs::remove(path("out.txt"));
  EXPECT_EQ(run(PhylipProfile, {pnpp, "4", path("out.txt")}), 0);
  EXPECT_TRUE(console.hasLine("     Converting sequences of type P"));
  // The short third sequence is padded with '?'.
  EXPECT_EQ(output(), "3     4\r\nA         MKVL\r\nC         MKVA\r\nD         MKV?\r\n");

  fs::remove(path("out.txt"));
  // The same file holds a single N sequence, which is below the two that LWL85 needs. The run
  // stops before the output prompt, so the save file name is its only answer, and the status is
  // still 0.
  EXPECT_EQ(run(Lwl85Profile, {pnpp}), 0);
  EXPECT_TRUE(
      console.hasLine("     ERROR   you have to have at least two sequences of the main type"));
  EXPECT_FALSE(fs::exists(path("out.txt")));
}

TEST_F(ConverterFrame, Lwl85TakesOnlyNucleotides) {
  const std::string npnn =
      save({{"a", 'N', "ACGT"}, {"b", 'P', "MKVL"}, {"c", 'N', "ACGT"}, {"d", 'N', "ACGA"}});
  EXPECT_EQ(run(Lwl85Profile, {npnn, path("out.txt")}), 0);
  EXPECT_FALSE(console.hasLine("     Converting sequences of type N"));
  // LWL85 names are 59 wide, so a one-letter name is followed by 58 blanks.
  const std::string blanks(58, ' ');
  EXPECT_TRUE(console.hasLine("          Accepting A" + blanks));
  EXPECT_FALSE(console.hasLine("          Accepting B" + blanks));
  EXPECT_TRUE(console.hasLine("          Accepting D" + blanks));
  const std::string out = output();
  // Three accepted sequences at two lines each make 6.
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 6);
}

TEST_F(ConverterFrame, TypesAAndTAreDroppedEvenFirst) {
  // The first two sequences are of types A and T, and neither sets the type of the run; it comes
  // from the third, the first N.
  const std::string file =
      save({{"m", 'A', "****"}, {"t", 'T', "MetLys"}, {"a", 'N', "ACGT"}, {"b", 'N', "ACGT"}});
  EXPECT_EQ(run(ClustalProfile, {file, path("out.txt")}), 0);
  EXPECT_TRUE(console.hasLine("     Converting sequences of type N"));
  EXPECT_EQ(output(), ">A         \r\nACGT\r\n>B         \r\nACGT\r\n");
}

TEST_F(ConverterFrame, TwoSequencesAreTooFewForPhylipOnly) {
  const std::string file = save({{"a", 'N', "ACGT"}, {"b", 'N', "ACGG"}});
  EXPECT_EQ(run(PhylipProfile, {file}), 0);
  // The error must be the end of the dialogue, so the last three lines are compared instead of
  // searching for the message anywhere.
  const std::vector<std::string> end(console.lines.end() - 3, console.lines.end());
  EXPECT_EQ(end, (std::vector<std::string>{
                     "", "     ERROR   you have to have at least three sequences of the main type",
                     "     Terminating program"}));
  EXPECT_EQ(run(Lwl85Profile, {file, path("out.txt")}), 0);
  fs::remove(path("out.txt"));
  EXPECT_EQ(run(ClustalProfile, {file, path("out.txt")}), 0);
}

TEST_F(ConverterFrame, LongSequencesAreCutToEachProgramsMaximum) {
  const std::string residues = residuesOf(6000);
  const std::string file = save({{"a", 'N', residues}, {"b", 'N', residues}, {"c", 'N', residues}});
  // The sequences hold 6000 residues but are cut to 5000 before the length prompt, so 5001 is
  // refused as above the longest and 5000 is taken.
  EXPECT_EQ(run(PhylipProfile, {file, "5001", "5000", path("out.txt")}), 0);
  EXPECT_TRUE(console.hasLine("          The longest  is 5000"));
  EXPECT_TRUE(console.hasLine("     That is not a valid number,     try again."));
  EXPECT_EQ(output().substr(0, 10), "3     5000");
  fs::remove(path("out.txt"));
  // After the cut to 2100 all lengths are equal, so LWL85 asks for no length and the output name
  // is the next answer.
  EXPECT_EQ(run(Lwl85Profile, {file, path("out.txt")}), 0);
  EXPECT_TRUE(console.hasLine("     Adusting lengths to 2100 maximum"));
  EXPECT_EQ(output().substr(0, 21), "                2100 ");
  fs::remove(path("out.txt"));
  EXPECT_EQ(run(ClustalProfile, {file, path("out.txt")}), 0);
  const std::string out = output();
  const std::string block = ">A         \r\n";
  // Clustal keeps 1200 residues: 20 lines of 60, each 62 bytes with its line end. The last line is
  // exactly full and an empty line of 2 bytes follows it, so the second name starts at 13 + 1240 +
  // 2 = 1255. Sequences that end in a shorter line, as in the other tests, get no empty line.
  EXPECT_EQ(out.find(">B         \r\n"),
            block.size() + 20 * 62 + 2);  // 20 lines of 60, an empty line
}

TEST_F(ConverterFrame, NamesAreCutAndUpperCased) {
  EXPECT_EQ(makeOutName("alpha beta gamma", 10), "ALPHA BETA");
  EXPECT_EQ(makeOutName("alpha beta gamma", 59), "ALPHA BETA GAMMA" + std::string(43, ' '));
  EXPECT_EQ(makeOutName(" ", 10), std::string(10, ' '));
  EXPECT_EQ(makeOutName("", 59), std::string(59, ' '));
  // The literal is split because a hex escape takes in the hex digits after it, and b and c would
  // be read as part of the code. The result shows that bc is upper-cased while the byte 0x84 stays
  // as it is.
  EXPECT_EQ(makeOutName("\x84"
                        "bc",
                        4),
            "\x84"
            "BC ");
}

TEST_F(ConverterFrame, AClashIsReportedAndANewNameAsked) {
  const std::string file =
      save({{"Alpha", 'N', "ACGT"}, {"beta", 'N', "ACGT"}, {"ALPHA", 'N', "ACGT"}});
  // Upper-casing makes the first and third names equal. The answer beta is refused because
  // sequence 2 already has that name, so a new name is compared with the others as well, and gamma
  // settles it.
  EXPECT_EQ(run(PhylipProfile, {file, "4", "beta", "gamma", path("out.txt")}), 0);
  EXPECT_EQ(console.linesFrom("     Sequence  3    has the same name as     Sequence  1", 8),
            (std::vector<std::string>{
                "     Sequence  3    has the same name as     Sequence  1",
                "     \"ALPHA     \"" + std::string(35, ' ') + "\"ALPHA     \"",
                "",
                "Please specify a new name for Sequence  3",
                ">beta",
                "",
                "That name is in use.    Try again",
                "",
            }));
  EXPECT_NE(output().find("\nGAMMA     A"), std::string::npos);
}

TEST_F(ConverterFrame, NamesThatDifferAfterTheTenthCharacterClash) {
  // Cut to 10 characters, both names become SEQUENCE-A, so the clash is found on the written name
  // and not on the one in the save file.
  const std::string file =
      save({{"sequence-a1", 'N', "ACGT"}, {"sequence-a2", 'N', "ACGT"}, {"other", 'N', "ACGT"}});
  EXPECT_EQ(run(PhylipProfile, {file, "4", "two", path("out.txt")}), 0);
  EXPECT_TRUE(console.hasLine("     Sequence  2    has the same name as     Sequence  1"));
}

TEST_F(ConverterFrame, Lwl85ReportsAClashOnThreeLines) {
  // A name of one blank becomes 59 blanks, and two such names clash like any others. The 59-wide
  // names are reported on separate lines, where PHYLIP puts both on one.
  const std::string file = save({{" ", 'N', "ACGT"}, {" ", 'N', "ACGT"}});
  EXPECT_EQ(run(Lwl85Profile, {file, "second", path("out.txt")}), 0);
  const std::string blanks(59, ' ');
  EXPECT_EQ(console.linesFrom("     Sequence  2  \"" + blanks + "\"", 5),
            (std::vector<std::string>{"     Sequence  2  \"" + blanks + "\"",
                                      "           the same name as",
                                      "     Sequence  1  \"" + blanks + "\"", "",
                                      "Please specify a new name for Sequence  2"}));
}

TEST_F(ConverterFrame, ClustalNamesClashByTheirFirstWord) {
  const std::string file =
      save({{"alpha one", 'N', "ACGT"}, {"alpha two", 'N', "ACGT"}, {"  alpha", 'N', "ACGT"}});
  // Sequence 2 is asked twice: "alpha 2" still has the first word of sequence 1, "beta two" does
  // not. "gamma" then answers for sequence 3, whose leading blanks did not keep its first word
  // from being ALPHA.
  EXPECT_EQ(run(ClustalProfile, {file, "alpha 2", "beta two", "gamma", path("out.txt")}), 0);
  EXPECT_TRUE(console.hasLine("     Sequence  2    has the same name as     Sequence  1"));
  EXPECT_TRUE(console.hasLine("     Sequence  3    has the same name as     Sequence  1"));
  EXPECT_EQ(console.countOf("That name is in use.    Try again"), 1u);
  // Names keep their blanks in the file.
  EXPECT_EQ(output(), ">ALPHA ONE \r\nACGT\r\n>BETA TWO  \r\nACGT\r\n>GAMMA     \r\nACGT\r\n");
  // The other programs take the names as they are.
  EXPECT_FALSE(namesClash(PhylipProfile, "ALPHA ONE ", "ALPHA TWO "));
  EXPECT_TRUE(namesClash(ClustalProfile, "ALPHA ONE ", "ALPHA TWO "));
}

TEST_F(ConverterFrame, ALengthOutsideThreeToTheLongestIsRefused) {
  const std::string file = save(
      {{"a", 'N', residuesOf(300)}, {"b", 'N', residuesOf(298, "G")}, {"c", 'N', residuesOf(310)}});
  // The longest sequence has 310 residues, so 2 and 311 lie just outside the range; 12x is no
  // number and the empty answer is no default. These four are refused, and 300 ends the question.
  EXPECT_EQ(run(PhylipProfile, {file, "2", "311", "12x", "", "300", path("out.txt")}), 0);
  EXPECT_EQ(console.countOf("     That is not a valid number,     try again."), 4u);
  EXPECT_TRUE(console.hasLine("          The first valid sequence is  300 sites long"));
  EXPECT_TRUE(console.hasLine("          The shortest is 298"));
  const std::string out = output();
  EXPECT_EQ(out.substr(0, 9), "3     300");
  // The second sequence keeps its 298 residues and gets two pad characters.
  const std::size_t second = out.find("\nB         ");
  ASSERT_NE(second, std::string::npos);
  // Skips the newline that was found, the 10 characters of the name and four lines of 62 bytes,
  // which leads to the fifth and last line: residues 241 to 298, 58 of them, and the two pad
  // characters. Nucleotides are padded with N, where proteins get '?'.
  const std::string lastLine = out.substr(second + 1 + 10 + 4 * 62, 62);
  EXPECT_EQ(lastLine, std::string(58, 'G') + "NN\r\n");
}

TEST_F(ConverterFrame, Lwl85AsksForALengthOnlyWhenTheLengthsDiffer) {
  const std::string equal = save({{"a", 'N', "ACGTACG"}, {"b", 'N', "ACGTACC"}});
  EXPECT_EQ(run(Lwl85Profile, {equal, path("out.txt")}), 0);
  EXPECT_TRUE(console.hasLine("     Adusting lengths to 2100 maximum"));
  EXPECT_FALSE(console.hasLine("Specify a length for all of the sequences?"));
  // Seven residues leave one over after two groups of three, and '?' fills the last group. This is
  // separate from the padding to the common length, which was not needed here.
  EXPECT_NE(output().find(" ACG TAC G??\r\n"), std::string::npos);

  fs::remove(path("out.txt"));
  const std::string differ = save({{"a", 'N', "ACGTACG"}, {"b", 'N', "ACG"}}, "d.sav");
  // With length 5 the second sequence, ACG, first gets two N to reach 5, and then one '?'
  // completes its last group: ACG NN?.
  EXPECT_EQ(run(Lwl85Profile, {differ, "5", path("out.txt")}), 0);
  EXPECT_TRUE(console.hasLine("Specify a length for all of the sequences?"));
  EXPECT_TRUE(console.hasLine(">5"));
  EXPECT_NE(output().find(" ACG NN?\r\n"), std::string::npos);
}

TEST_F(ConverterFrame, AnEmptyOutputNameAsksAgain) {
  const std::string file = save(ThreeN);
  // An empty output name does not abort, unlike an empty save file name; the prompt comes back
  // until a name is given, here the third time.
  EXPECT_EQ(run(PhylipProfile, {file, "10", "", "", path("out.txt")}), 0);
  EXPECT_EQ(console.countOf("Output filename?"), 3u);
  EXPECT_EQ(console.linesFrom("Output filename?", 5),
            (std::vector<std::string>{"Output filename?", ">", "Output filename?", ">",
                                      "Output filename?"}));
}

TEST_F(ConverterFrame, AnExistingOutputFileIsReplacedOnlyAfterY) {
  const std::string file = save(ThreeN);
  std::ofstream(path("out.txt")) << "old";
  // The "n" leads back to the output prompt, so the name has to be given again before the question
  // returns and "y" replaces the file.
  EXPECT_EQ(run(PhylipProfile, {file, "10", path("out.txt"), "n", path("out.txt"), "y"}), 0);
  EXPECT_EQ(console.countOf("**   THE  FILE ALREADY EXISTS     **"), 2u);
  EXPECT_TRUE(console.hasLine("Do you want to overwrite it?       Y to overwrite"));
  EXPECT_EQ(output().substr(0, 8), "3     10");
  EXPECT_EQ(entries(), 2u);  // the save file and the output, nothing beside them
}

TEST_F(ConverterFrame, AnOutputFileThatCannotBeCreatedIsAskedAgain) {
  const std::string file = save(ThreeN);
  // The directory "missing" does not exist, so creating the file fails. The converter goes back to
  // the prompt with its sequences still held, and the second name succeeds.
  EXPECT_EQ(run(PhylipProfile, {file, "10", path("missing/out.txt"), path("out.txt")}), 0);
  EXPECT_TRUE(console.hasLine("**  I/O ERROR         Try again."));
  EXPECT_TRUE(fs::exists(path("out.txt")));
}

TEST_F(ConverterFrame, AnOutputFileThatMayNotBeWrittenIsAskedAgain) {
  const std::string file = save(ThreeN);
  std::ofstream(path("kept.txt")) << "keep me";
  ASSERT_EQ(chmod(path("kept.txt").c_str(), 0444), 0);
  // Everybody may write in the directory, so the other user can create out.txt there. Replacing
  // kept.txt by a rename would be possible too, which makes this a check that the mode of the file
  // itself is respected.
  ASSERT_EQ(chmod(directory.c_str(), 0777), 0);
  // Permission bits do not hold back a superuser, so the run takes place as a user without rights.
  // Status, leftover answers and dialogue are joined into one bool, which comes back as a
  // StepResult.
  const auto asked = test::asUserWithoutRights([&] {
    const int status = run(PhylipProfile, {file, "10", path("kept.txt"), "y", path("out.txt")});
    return status == 0 && console.answered() &&
           console.linesFrom("Do you want to overwrite it?       Y to overwrite", 4) ==
               std::vector<std::string>{"Do you want to overwrite it?       Y to overwrite",
                                        "**  I/O ERROR         Try again.", "", "Output filename?"};
  });
  if (asked == test::StepResult::NoOtherUser) GTEST_SKIP() << "no user without rights";
  EXPECT_EQ(asked, test::StepResult::True);
  std::ifstream kept(path("kept.txt"));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "keep me");
  EXPECT_EQ(output().substr(0, 8), "3     10");
}

TEST_F(ConverterFrame, AnOutputFileInADirectoryThatMayNotBeSearchedIsNotSaidToExist) {
  const std::string file = save(ThreeN);
  fs::create_directory(path("locked"));
  // Without search permission the lookup of locked/out.txt fails, and that failure does not tell
  // whether the file is there. The converter has to report an I/O error and must not ask about
  // overwriting.
  ASSERT_EQ(chmod(path("locked").c_str(), 0), 0);  // not to be searched, not even by its owner
  ASSERT_EQ(chmod(directory.c_str(), 0777), 0);
  const auto asked = test::asUserWithoutRights([&] {
    const int status = run(PhylipProfile, {file, "10", path("locked/out.txt"), path("out.txt")});
    return status == 0 && console.answered() &&
           !console.hasLine("**   THE  FILE ALREADY EXISTS     **") &&
           console.linesFrom(">" + path("locked/out.txt"), 4) ==
               std::vector<std::string>{">" + path("locked/out.txt"),
                                        "**  I/O ERROR         Try again.", "", "Output filename?"};
  });
  // The mode is put back before the skip, because GTEST_SKIP leaves the test at once and would
  // pass over anything after it.
  chmod(path("locked").c_str(), 0700);
  if (asked == test::StepResult::NoOtherUser) GTEST_SKIP() << "no user without rights";
  EXPECT_EQ(asked, test::StepResult::True);
  EXPECT_EQ(output().substr(0, 8), "3     10");
}

TEST_F(ConverterFrame, TheEndOfInputEndsTheProgramWithAFailure) {
  const std::string file = save(ThreeN);
  // The input ends at a different prompt each time: save file, length, output file, new name for a
  // clash and, last, the overwrite key. All of them give status 1.
  EXPECT_EQ(run(PhylipProfile, {}), 1);
  EXPECT_EQ(run(PhylipProfile, {file}), 1);
  EXPECT_EQ(run(PhylipProfile, {file, "10"}), 1);
  EXPECT_EQ(run(ClustalProfile, {save({{"a", 'N', "A"}, {"a", 'N', "C"}}, "clash.sav")}), 1);
  std::ofstream(path("out.txt")) << "old";
  EXPECT_EQ(run(PhylipProfile, {file, "10", path("out.txt")}), 1);
  // Without a "y" the existing file keeps its content. The three entries are in.sav, clash.sav and
  // out.txt, so no partial output stays behind.
  EXPECT_EQ(output(), "old");
  EXPECT_EQ(entries(), 3u);
}

TEST_F(ConverterFrame, AnEmptySaveFileNameEndsTheProgram) {
  // An empty name at the first prompt is the abort offered there, so the status is 0, while the
  // end of input at the same prompt gives 1.
  EXPECT_EQ(run(PhylipProfile, {""}), 0);
  EXPECT_EQ(console.lines.back(), ">");
}

TEST_F(ConverterFrame, AMissingSaveFileIsAskedForTwentyTimes) {
  std::vector<std::string> answers(20, path("nothing.sav"));
  EXPECT_EQ(run(PhylipProfile, answers), 0);
  EXPECT_EQ(console.countOf("**  FILE NOT FOUND   **"), 20u);
  EXPECT_EQ(console.lines.back(),
            "** Look you've had twenty tries now and you haven't hit one yet. I quit !!!");
  // The limit counts failed tries: after 19 misses the twentieth answer is still accepted and the
  // run goes on as usual.
  answers.resize(19);
  answers.push_back(save(ThreeN));
  answers.insert(answers.end(), {"10", path("out.txt")});
  EXPECT_EQ(run(PhylipProfile, answers), 0);
  EXPECT_TRUE(fs::exists(path("out.txt")));
}

TEST_F(ConverterFrame, AFileThatIsNotASaveFileIsRetriedOrEndsClustal) {
  std::ofstream(path("text.txt")) << ">not a save file\n";
  std::ofstream(path("empty.sav"));
  const std::string good = save(ThreeN);
  // PHYLIP asks again after a file of the wrong kind, whether it holds text or nothing at all, and
  // goes on with the good one. Clustal gives up at the first such file with status 1.
  EXPECT_EQ(run(PhylipProfile, {path("text.txt"), path("empty.sav"), good, "10", path("out.txt")}),
            0);
  EXPECT_EQ(console.countOf(" **  ERROR: That IS NOT an KORU save file."), 2u);
  EXPECT_EQ(console.countOf("             RETRY"), 2u);
  EXPECT_EQ(run(ClustalProfile, {path("text.txt")}), 1);
  EXPECT_EQ(console.lines.back(), "     Terminating program ... ");
}

// One damaged save file: what names the case in a failure, bytes is the whole file, and message
// must be the line just before the closing one.
struct DamagedFile {
  const char* what;
  std::vector<uint8_t> bytes;
  const char* message;
};

TEST_F(ConverterFrame, ADamagedSaveFileIsReportedAndNothingIsWritten) {
  auto good = test::saveFileOf(ThreeN);
  // Both helpers change a copy, so good stays intact for the next case. The count lies in bytes 1
  // and 2 and the first length in bytes 3 and 4, low byte first: 18501 is stored as 0x45, 0x48.
  auto withCount = [&](int count) {
    auto bytes = good;
    bytes[1] = static_cast<uint8_t>(count & 0xFF);
    bytes[2] = static_cast<uint8_t>((count >> 8) & 0xFF);
    return bytes;
  };
  auto withFirstLength = [&](int length) {
    auto bytes = good;
    bytes[3] = static_cast<uint8_t>(length & 0xFF);
    bytes[4] = static_cast<uint8_t>((length >> 8) & 0xFF);
    return bytes;
  };
  const DamagedFile cases[] = {
      {"header cut",
       {0xFD, 0x03},
       " **  ERROR: That KORU save file is damaged: the file ends inside its header."},
      {"count 0", withCount(0),
       " **  ERROR: That KORU save file is damaged: the file says it holds no sequence."},
      {"count 22", withCount(22),
       " **  ERROR: That KORU save file is damaged: the file says it holds more than 21 "
       "sequences."},
      {"count 4", withCount(4),
       " **  ERROR: That KORU save file is damaged at sequence 4: the file ends inside a "
       "sequence."},
      {"length 0", withFirstLength(0),
       " **  ERROR: That KORU save file is damaged at sequence 1: a sequence's length is outside 1 "
       "to 18,500."},
      {"length 18501", withFirstLength(18501),
       " **  ERROR: That KORU save file is damaged at sequence 1: a sequence's length is outside 1 "
       "to 18,500."},
      {"cut short", std::vector<uint8_t>(good.begin(), good.end() - 1),
       " **  ERROR: That KORU save file is damaged at sequence 3: the file ends inside a "
       "sequence."},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(test::writeBytes(path("bad.sav"), c.bytes));
    for (const ConverterProfile* profile : {&PhylipProfile, &Lwl85Profile, &ClustalProfile}) {
      EXPECT_EQ(run(*profile, {path("bad.sav")}), 1) << c.what;
      // The next check indexes from the end with size() - 2, which would wrap around for a shorter
      // list, so the test stops here first.
      ASSERT_GE(console.lines.size(), 2u);
      EXPECT_EQ(console.lines[console.lines.size() - 2], c.message) << c.what;
      EXPECT_EQ(console.lines.back(), "     Terminating program") << c.what;
      // Only bad.sav may be there: no profile creates an output file before the whole input has
      // been read.
      EXPECT_EQ(entries(), 1u) << c.what;
    }
  }
}

TEST_F(ConverterFrame, Lwl85HoldsTenSequences) {
  std::vector<SavedSequence> sequences;
  for (int i = 1; i <= 12; ++i) sequences.push_back({"seq " + std::to_string(i), 'N', "ACGTAC"});
  const std::string file = save(sequences);
  EXPECT_EQ(run(Lwl85Profile, {file, path("out.txt")}), 0);
  // Two sequences are left out, but the message appears once. SEQ 10 is the last one accepted, and
  // ten sequences of two lines make the 20 lines counted below.
  EXPECT_EQ(console.countOf("     Only 10 sequences can be held: the later ones are left out."),
            1u);
  EXPECT_TRUE(console.hasLine("          Accepting SEQ 10" + std::string(53, ' ')));
  EXPECT_FALSE(console.hasLine("          Accepting SEQ 11" + std::string(53, ' ')));
  const std::string out = output();
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 20);
  EXPECT_NE(out.find("SEQ 10"), std::string::npos);
}

TEST_F(ConverterFrame, TooLittleMemoryIsReported) {
  const std::string file = save(ThreeN);
  // With no memory the input phase stops after sequence 0. This is no failure by itself: the run
  // goes on to the usual check for too few sequences and ends there with status 0.
  system.memory = 0;
  EXPECT_EQ(run(PhylipProfile, {file}), 0);
  EXPECT_TRUE(console.hasLine(
      "WARNING: There isn't enough memory to convert all of the sequnces in that file."));
  EXPECT_TRUE(console.hasLine("                As many sequences as possible will be input"));
  EXPECT_TRUE(console.hasLine("NOT enough memory .... terminating INPUT phase after sequence  0"));
  EXPECT_TRUE(
      console.hasLine("     ERROR   you have to have at least three sequences of the main type"));
}

TEST_F(ConverterFrame, SequencesTooShortForAnyLengthEndTheProgram) {
  // A common length must lie between 3 and the longest sequence. With 1, 2 and 0 residues no
  // number could be accepted, so the run ends with status 1 instead of asking forever.
  const std::string file = save({{"a", 'N', "A"}, {"b", 'N', "AC"}, {"c", 'N', ""}});
  EXPECT_EQ(run(PhylipProfile, {file}), 1);
  EXPECT_EQ(console.lines.back(), "     Terminating program");
}

TEST_F(ConverterFrame, FileNamesKeepTheirCaseAndAreMadeFull) {
  // Relative names are resolved against the current directory, so it has to stay changed for the
  // whole test.
  const test::WorkingDirectory inside(directory);
  EXPECT_EQ(expandFileName("Mixed.SAV"), path("Mixed.SAV"));
  // The directory a does not exist, so "a/.." is taken out of the text of the name without looking
  // at the disk.
  EXPECT_EQ(expandFileName("./a/../Out.phy"), path("Out.phy"));
  save(ThreeN, "Work.sav");
  const int status = run(PhylipProfile, {"Work.sav", "10", "Result.PHY"});
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(fs::exists(path("Result.PHY")));
  EXPECT_EQ(expandFileName("/x/./y/../z"), "/x/z");
}

}  // namespace
}  // namespace koru
