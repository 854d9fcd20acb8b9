/*
 * Runs KORU's converter programs on small save files and checks that other programs can read what
 * they write. A test saves sequences in a temporary directory, feeds a converter its answers as
 * standard input, then hands the output file to PHYLIP, Clustal W, Clustal Omega or Biopython and
 * compares what these report with the sequences saved. Some tests instead compare the dialogue or
 * the output with exact text, and others check that a failed run ends with status 1 and leaves no
 * file behind. The fixture holds the directory and the helpers; a save file must be written before
 * the converter runs, and the converter must have ended before a target program gets its copy.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/converters/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/unit/savefile/save_files.h"

namespace koru {
namespace {

namespace fs = std::filesystem;
using test::residuesOf;
using test::runProgram;
using test::SavedSequence;

// A Debian PHYLIP program: its own binary where Debian puts it, or through the `phylip` wrapper.
std::vector<std::string> phylipCommand(const std::string& program) {
  const std::string direct = "/usr/lib/phylip/bin/" + program;
  if (access(direct.c_str(), X_OK) == 0) return {direct};
  if (access("/usr/bin/phylip", X_OK) == 0) return {"/usr/bin/phylip", program};
  // The empty command means that PHYLIP is absent; expectPhylipReads turns it into a failure that
  // says so.
  return {};
}

std::string clustalwCommand() {
  // The first path that can be executed wins; with neither, the empty string makes
  // expectClustalwReads fail with a message.
  for (const char* path : {"/usr/bin/clustalw", "/usr/local/bin/clustalw"})
    if (access(path, X_OK) == 0) return path;
  return {};
}

// Clustal's report of the sequences it loaded: number, name, residues.
struct ClustalSequence {
  int number;
  std::string name;
  int residues;
  // Lets EXPECT_EQ compare whole vectors of these, so number, name, length and order must all
  // agree.
  bool operator==(const ClustalSequence&) const = default;
};

std::vector<ClustalSequence> clustalRead(const std::string& report) {
  std::vector<ClustalSequence> found;
  // The name ends at the first blank, as Clustal itself takes it: a sequence saved as "alpha one"
  // is reported as ALPHA. "Sequence 1: ALPHA 130 bp" gives {1, "ALPHA", 130}. Both units match
  // here, so a test that cares about the type has to look for "bp" itself.
  const std::regex line(R"(Sequence (\d+): (\S+) +(\d+) (bp|aa))");
  for (auto it = std::sregex_iterator(report.begin(), report.end(), line);
       it != std::sregex_iterator(); ++it)
    found.push_back({std::stoi((*it)[1]), (*it)[2], std::stoi((*it)[3])});
  return found;
}

class Converters : public ::testing::Test {
 protected:
  // The default name is the one that most dialogues below give as their first answer.
  void save(const std::vector<SavedSequence>& sequences, const std::string& name = "work.sav") {
    ASSERT_TRUE(test::writeSaveFile((directory / name).string(), sequences));
  }
  // Runs a converter inside the test's directory, so the bare file names among the answers are
  // found and created there. The answers must stand in the order of the questions, one to a line.
  // The checks are not fatal: the run comes back in any case and the caller judges its status.
  test::ProgramRun convert(const char* program, const std::string& answers) {
    auto run = runProgram({program}, answers, directory.string());
    EXPECT_FALSE(run.timedOut) << run.output;
    // Standard output is a pipe here: no screen control, no raw control byte.
    for (const char c : run.output)
      EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << "control byte " << int(c);
    return run;
  }
  // The target program's own directory holding `file` as `name`.
  fs::path targetDirectory(const std::string& file, const std::string& name,
                           const std::string& program = "clustal") {
    // One directory for each program keeps the fixed file names of several programs in one test
    // apart, such as PHYLIP's infile and outfile. Copying the same name for the same program twice
    // in one test would throw, because copy_file does not overwrite by default.
    const fs::path target = directory / ("target-" + program);
    fs::create_directory(target);
    fs::copy_file(directory / file, target / name);
    return target;
  }
  // A PHYLIP program reads `file` as its sequential infile; the data it prints (option 1) holds
  // every name and, for the first, `sites` residues.
  void expectPhylipReads(const std::string& program, const std::string& file, int sites,
                         const std::vector<std::string>& names) {
    const auto command = phylipCommand(program);
    ASSERT_FALSE(command.empty()) << "PHYLIP is missing: scripts/install-deps.sh installs it";
    const fs::path target = targetDirectory(file, "infile", program);
    // I: sequential input, 1: print the data read, Y: go.
    const auto phylip = runProgram(command, "I\n1\nY\n", target.string());
    ASSERT_FALSE(phylip.timedOut);
    const std::string outfile = test::fileBytes(target / "outfile");
    EXPECT_EQ(phylip.status, 0) << program << phylip.output << outfile;
    // The text is searched as well as the status, so an error that is only printed also fails the
    // test.
    EXPECT_EQ(phylip.output.find("ERROR"), std::string::npos) << program << phylip.output;
    // Only the first name has its residues counted; the others merely have to appear in the print.
    EXPECT_EQ(printedSites(outfile, names[0]), sites) << program << outfile;
    for (const auto& name : names) EXPECT_NE(outfile.find(name), std::string::npos) << name;
  }
  // Biopython reads `file` as sequential PHYLIP, and as its strict PHYLIP when every sequence
  // stands on one line, with `species` sequences of `sites` sites; the first is `first`.
  void expectBiopythonReads(const std::string& file, int species, int sites,
                            const std::string& first) {
    // The script takes the file and then one or more format names, and prints one line for each
    // format. AlignIO.read raises unless the file holds exactly one alignment, which shows up as a
    // status other than 0.
    std::vector<std::string> command = {"/usr/bin/python3", "-c", R"(
import sys
from Bio import AlignIO
for form in sys.argv[2:]:
    alignment = AlignIO.read(sys.argv[1], form)
    print(form, len(alignment), alignment.get_alignment_length(), alignment[0].seq)
)",
                                        (directory / file).string(), "phylip-sequential"};
    // A line holds up to 60 residues, so with more sites a sequence runs over several lines and
    // Biopython's "phylip" reader, which expects interleaved data, no longer applies.
    if (sites <= 60) command.push_back("phylip");
    const auto run = runProgram(command, "", directory.string());
    std::string expected = "phylip-sequential " + std::to_string(species) + " " +
                           std::to_string(sites) + " " + first + "\n";
    // Reuses everything from the first blank on: "phylip-sequential 4 60 ACGT..." adds a second
    // line "phylip 4 60 ACGT...".
    if (sites <= 60) expected += "phylip" + expected.substr(expected.find(' '));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, expected);
  }
  // The residues a PHYLIP program printed for `name`: the data print follows a row of dashes
  // and ends at two empty lines; each of its lines holds a name in 13 columns, then residues.
  static int printedSites(const std::string& outfile, const std::string& name) {
    const std::size_t start = outfile.find("---------\n");
    // -1 can equal no site count, so a missing data print fails the comparison in
    // expectPhylipReads.
    if (start == std::string::npos) return -1;
    std::istringstream lines(outfile.substr(start));
    std::string line;
    int sites = 0;
    int emptyLines = 0;
    while (std::getline(lines, line) && emptyLines < 2) {
      // Only empty lines in a row count: a single one between two blocks of the print is reset by
      // the next line with text.
      emptyLines = line.empty() ? emptyLines + 1 : 0;
      // Other sequences' lines are passed over. The length check also protects substr(13), which
      // throws on a line shorter than 13.
      if (line.compare(0, name.size(), name) != 0 || line.size() < 13) continue;
      // Blanks between groups of residues are not counted, and the lines of one name add up: two
      // lines of 60 residues give 120.
      for (const char c : line.substr(13)) sites += c != ' ';
    }
    return sites;
  }
  // Clustal aligns `file` and reports the sequences it loaded; returns its report.
  std::string expectClustalwReads(const std::string& file,
                                  const std::vector<ClustalSequence>& expected) {
    // EXPECT and not ASSERT throughout, since GoogleTest's ASSERT macros need a function that
    // returns void and this one returns the report.
    const std::string clustalw = clustalwCommand();
    EXPECT_FALSE(clustalw.empty()) << "clustalw is missing: scripts/install-deps.sh installs it";
    const fs::path target = targetDirectory(file, "koru.fa");
    const auto aligned =
        runProgram({clustalw, "-INFILE=koru.fa", "-QUICKTREE"}, "", target.string(), 60);
    EXPECT_FALSE(aligned.timedOut);
    EXPECT_EQ(aligned.status, 0) << aligned.output;
    EXPECT_EQ(clustalRead(aligned.output), expected) << aligned.output;
    // Clustal W names its alignment after the input file, so koru.fa becomes koru.aln beside it.
    EXPECT_TRUE(fs::exists(target / "koru.aln"));
    return aligned.output;
  }
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(directory))
      found.push_back(entry.path().filename());
    // A directory is iterated in no particular order; sorting makes the list comparable with a
    // fixed one. It includes subdirectories, so tests call this before targetDirectory adds any.
    std::sort(found.begin(), found.end());
    return found;
  }

  // Must stay in front of `directory`: members are initialised in the order of declaration, and
  // `directory` takes its path from this one.
  test::TempDir temp{"koru-e2e-convert"};
  const fs::path directory{temp.directory()};
};

// A workspace as a user has it: gaps of every kind KORU has, lengths that differ.
std::vector<SavedSequence> nucleotideWorkspace(std::size_t length) {
  // `human` stays unchanged and first, so the tests can compare the first sequence with the bare
  // pattern. The changes to the others all lie at index 20 or below, inside even the smallest site
  // count of 47. `length` must be at least 30, so that index 20 is still there once 9 residues are
  // cut off.
  std::string human = residuesOf(length, "ACGTTGCAAC");
  std::string chimp = human, gorilla = human, orang = human;
  chimp[3] = ' ';
  chimp[10] = '=';
  gorilla[5] = '.';
  gorilla[12] = static_cast<char>(0xDE);
  orang[7] = '-';
  orang[20] = 'G';
  orang.resize(length - 9);  // padded with N
  return {{"human", 'N', human},
          {"chimp", 'N', chimp},
          {"translation", 'P', "MKVLAAGG"},
          {"gorilla", 'N', gorilla},
          {"orang utan", 'N', orang}};
}

// Adds a site count to the fixture; GetParam() returns it and the test runs once for each value.
class PhylipDna : public Converters, public ::testing::WithParamInterface<int> {};

TEST_P(PhylipDna, DnadistReadsKoru2phyOutput) {
  const int sites = GetParam();
  save(nucleotideWorkspace(150));
  // Three answers: the save file, the length for all sequences and the output file.
  const auto run = convert(KORU2PHY_PROGRAM, "work.sav\n" + std::to_string(sites) + "\nout.phy\n");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("     Converting sequences of type N"), std::string::npos);
  EXPECT_NE(run.output.find("That's all folks"), std::string::npos);
  // Checked before the PHYLIP run, whose target directory would be listed too. It also shows that
  // the converter leaves no other file.
  EXPECT_EQ(names(), (std::vector<std::string>{"out.phy", "work.sav"}));

  // Four names for five saved sequences: the protein is left out, and the names come out in
  // capitals.
  expectPhylipReads("dnadist", "out.phy", sites, {"HUMAN", "CHIMP", "GORILLA", "ORANG UTAN"});
  expectBiopythonReads("out.phy", 4, sites,
                       residuesOf(static_cast<std::size_t>(sites), "ACGTTGCAAC"));
}

// 60 is the largest count that fits on one line, 120 fills two lines exactly, and 47 and 130 end
// inside a line. 141 is the full length of the shortest nucleotide sequence, 150 - 9.
INSTANTIATE_TEST_SUITE_P(SiteCounts, PhylipDna, ::testing::Values(60, 120, 130, 47, 141));

class PhylipProtein : public Converters, public ::testing::WithParamInterface<int> {};

TEST_P(PhylipProtein, ProtparsProtdistAndPromlReadKoru2phyProteinOutput) {
  const int sites = GetParam();
  const std::string kinase = residuesOf(150, "MKVLAAGHHEEWRTYIPLKCDEFGQ");
  std::string b = kinase, c = kinase.substr(0, 50), d = kinase;
  // Indexes 2 to 4 are changed, so the differences remain even when only 5 sites are written.
  b[3] = '-';
  c[2] = ' ';
  d[4] = 'W';
  save({{"kinase a", 'P', kinase},
        {"nucleotides", 'N', "ACGT"},  // not of the main type: dropped
        {"kinase b", 'P', b},
        {"kinase c", 'P', c},  // padded with '?' beyond 50 sites
        {"kinase d", 'P', d}});
  const auto run = convert(KORU2PHY_PROGRAM, "work.sav\n" + std::to_string(sites) + "\nout.phy\n");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("     Converting sequences of type P"), std::string::npos);
  const std::string out = test::fileBytes(directory / "out.phy");
  // Holds for 60, 120 and 141 sites. At 5 and 47 "kinase c", with its 50 residues, is long enough
  // and needs no padding.
  if (sites > 50) {
    EXPECT_NE(out.find("?\r\n"), std::string::npos);  // the short one is padded
  }

  for (const char* program : {"protpars", "protdist", "proml"})
    expectPhylipReads(program, "out.phy", sites, {"KINASE A", "KINASE B", "KINASE C", "KINASE D"});
  expectBiopythonReads("out.phy", 4, sites, kinase.substr(0, static_cast<std::size_t>(sites)));
}

INSTANTIATE_TEST_SUITE_P(SiteCounts, PhylipProtein, ::testing::Values(5, 47, 60, 120, 141));

TEST_F(Converters, ClustalwReadsKoruclalNucleotideOutput) {
  std::string alpha = residuesOf(130, "ACGTTGCAAGCT");
  // 127 characters but 120 residues, 70 + 50; the two dashes, two blanks and three dots must not
  // be in Clustal's count.
  std::string beta = alpha.substr(0, 70) + "--" + alpha.substr(70, 50) + "  ...";
  save({{"alpha one", 'N', alpha},
        {"alpha two", 'N', beta},  // the same first word: Clustal could not tell them apart
        {"protein", 'P', "MKV"},
        {"gamma", 'N', "acgtu" + residuesOf(64, "GGCATT")}});
  // "beta" answers the request for a new name for sequence 2; without a name conflict the next
  // question would be the output file.
  const auto run = convert(KORUCLAL_PROGRAM, "work.sav\nbeta\nout.fa\n");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("Please specify a new name for Sequence  2"), std::string::npos);
  // The header line is 13 bytes: '>', the name filled up to 10 columns, and CR LF.
  EXPECT_EQ(test::fileBytes(directory / "out.fa").substr(0, 13), ">ALPHA ONE \r\n");

  // gamma has 69 residues, the 5 of "acgtu" and 64 of the pattern.
  expectClustalwReads("out.fa", {{1, "ALPHA", 130}, {2, "BETA", 120}, {3, "GAMMA", 69}});
}

TEST_F(Converters, ClustalwAndClustaloReadKoruclalRnaOutput) {
  const std::string trna = residuesOf(130, "ACGUUGCAAGCU");
  std::string mrna = trna.substr(0, 70) + "--" + trna.substr(70, 50);
  for (char& c : mrna) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The lengths expected below are 130, then 70 + 50 = 120 without the dashes, then 4 + 64 = 68.
  // The first words of the names differ, so no new name is asked for.
  save({{"trna", 'N', trna}, {"mrna", 'N', mrna}, {"rrna", 'N', "UUUU" + trna.substr(0, 64)}});
  const auto run = convert(KORUCLAL_PROGRAM, "work.sav\nout.fa\n");
  ASSERT_EQ(run.status, 0) << run.output;
  const std::string out = test::fileBytes(directory / "out.fa");
  EXPECT_EQ(out.substr(0, 13 + 60), ">TRNA      \r\n" + trna.substr(0, 60));

  const std::string report =
      expectClustalwReads("out.fa", {{1, "TRNA", 130}, {2, "MRNA", 120}, {3, "RRNA", 68}});
  // clustalRead accepts "aa" as well as "bp"; this count makes sure that all three were taken for
  // nucleotides.
  const std::regex nucleotides(R"(Sequence \d+: \S+ +\d+ bp)");
  EXPECT_EQ(std::distance(std::sregex_iterator(report.begin(), report.end(), nucleotides),
                          std::sregex_iterator()),
            3);

  // Clustal Omega takes them for RNA and aligns every residue.
  const fs::path target = targetDirectory("out.fa", "koru.fa", "clustalo");
  const auto aligned = runProgram(
      {"/usr/bin/clustalo", "-i", "koru.fa", "-o", "koru.aln", "-v", "--threads=1", "--force"}, "",
      target.string(), 60);
  ASSERT_FALSE(aligned.timedOut);
  EXPECT_EQ(aligned.status, 0) << aligned.output;
  EXPECT_NE(aligned.output.find("Read 3 sequences (type: RNA)"), std::string::npos)
      << aligned.output;
  // Counting U over the whole file works because the names TRNA, MRNA and RRNA contain none. A U
  // that was dropped or written as T would make the count too small.
  std::string residues;
  for (const char c : test::fileBytes(target / "koru.aln"))
    if (c == 'U' || c == 'u') residues += c;
  // The pattern of 12 has 3 U's. 130 residues are ten patterns and 10 letters more, 30 + 2; 120
  // are ten patterns, 30; the last has its 4 leading U's, five patterns and "ACGU", 4 + 15 + 1.
  EXPECT_EQ(residues.size(), 32u + 30u + 20u);  // the U's of the three sequences
}

TEST_F(Converters, ClustalwReadsKoruclalProteinOutput) {
  // The '*', the '-' and the blank are not counted: 12 + 12 = 24, 12 + 11 = 23 and 9 + 11 = 20.
  // All three names begin with the same word, so the second and third are renamed by the answers
  // "b" and "c".
  save({{"kinase a", 'P', "MKVLAAGHHEEW*RTYIPLKCDEFG"},
        {"kinase b", 'P', "mkvlaaghheew-rtyiplkcdef"},
        {"kinase c", 'P', "MKVLSAGHH EEWRTYIPLKC"},
        {"dna", 'N', "ACGT"}});
  const auto run = convert(KORUCLAL_PROGRAM, "work.sav\nb\nc\nout.fa\n");
  ASSERT_EQ(run.status, 0) << run.output;

  expectClustalwReads("out.fa", {{1, "KINASE", 24}, {2, "B", 23}, {3, "C", 20}});
}

TEST_F(Converters, Koru2lwlWritesLwl85Input) {
  save({{"first", 'N', "ACGTACG"}, {"second", 'N', "AC-TAC"}, {"protein", 'P', "MKV"}});
  const auto run = convert(KORU2LWL_PROGRAM, "work.sav\n7\nout.lwl\n");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("     Adusting lengths to 2100 maximum"), std::string::npos);
  EXPECT_NE(run.output.find("Specify a length for all of the sequences?\n>7\n"), std::string::npos);
  const std::string blanks(59 - 6, ' ');
  EXPECT_EQ(test::fileBytes(directory / "out.lwl"),
            std::string(19, ' ') + "7 FIRST" + blanks + " \r\n ACG TAC G??\r\n" +
                std::string(19, ' ') + "7 SECOND" + blanks + "\r\n AC- TAC N??\r\n");
}

TEST_F(Converters, TheWholeDialogueIsPlainLinesWhenNotOnATerminal) {
  save({{"alpha", 'N', "ACGTACGTAC"}, {"beta", 'N', "ACGTACGTAA"}, {"gamma", 'N', "ACGTACGTTT"}});
  const auto run = convert(KORU2PHY_PROGRAM, "work.sav\n10\nout.phy\n");
  ASSERT_EQ(run.status, 0);
  // Compared byte for byte, so blank lines, trailing blanks and the spelling of the messages all
  // count. The answers appear after the prompts although no terminal echoes them.
  const std::string expected =
      "               KORU  to  PHYLIP  file  conversion  utility.\n"
      "     NOTE:  The default maximum sequence length is 5000 sites \n"
      "\n"
      "What is the name of the KORU save file?    ....   <RET> to abort\n"
      ">work.sav\n"
      "\n"
      "          Begining input phase\n"
      "\n"
      "\n"
      "     Converting sequences of type N\n"
      "\n"
      "          Accepting ALPHA     \n"
      "          Accepting BETA      \n"
      "          Accepting GAMMA     \n"
      "\n"
      "     All sequences should be the same length...\n"
      "      which should not exceed the maximum of the target PHYLIP program.\n"
      "\n"
      "          The first valid sequence is   10 sites long\n"
      "          The shortest is  10\n"
      "          The longest  is  10\n"
      "\n"
      "     Specify a length for all of the sequences\n"
      "     Don't exceed the maximum allowed by the target program!\n"
      "     >10\n"
      "\n"
      "\n"
      "\n"
      "            Checking for NAME Conflicts\n"
      "\n"
      "\n"
      "Output filename?\n"
      ">out.phy\n"
      "\n"
      "     Begining OUTPUT phase\n"
      "\n"
      "\n"
      "That's all folks\n";
  EXPECT_EQ(run.output, expected);
}

TEST_F(Converters, BytesOfANameAreShownAsGlyphs) {
  // The literal is split after \x07 because a hex escape takes every hex digit that follows, and
  // the 'e' of "esc" is one. The name has 12 bytes, of which the first 10 are kept: the "2J" at
  // the end is cut off.
  save({{std::string("bell\x07"
                     "esc\x1b[2J",
                     12),
         'N', "ACGT"},
        {"\x84rger", 'N', "ACGT"},
        {"c", 'N', "ACGT"}});
  const auto run = convert(KORU2PHY_PROGRAM, "work.sav\n4\nout.phy\n");
  ASSERT_EQ(run.status, 0) << run.output;
  // convert() has already checked that no raw control byte is in the output; here the glyphs shown
  // in their place are compared.
  EXPECT_NE(run.output.find("Accepting BELL•ESC←[\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Accepting äRGER"), std::string::npos) << run.output;
  // The file gets the bytes themselves.
  EXPECT_NE(test::fileBytes(directory / "out.phy")
                .find("BELL\x07"
                      "ESC\x1b[ACGT\r\n"),
            std::string::npos);
}

TEST_F(Converters, TheEndOfInputEndsEveryConverterWithAFailure) {
  save({{"a", 'N', "ACGTA"}, {"b", 'N', "ACGTC"}, {"c", 'N', "ACGTT"}});
  for (const char* program : {KORU2PHY_PROGRAM, KORU2LWL_PROGRAM, KORUCLAL_PROGRAM}) {
    // Input ends at the first question, after a valid save file, and after a name that does not
    // exist. In the last case, asking again must not go on forever; convert() would report a
    // timeout.
    for (const std::string& answers :
         {std::string(), std::string("work.sav\n"), std::string("nothing.sav\n")}) {
      const auto run = convert(program, answers);
      EXPECT_EQ(run.status, 1) << program << " on '" << answers << "'\n" << run.output;
    }
  }
  // Looked at once after all nine runs: none may have left an output file.
  EXPECT_EQ(names(), (std::vector<std::string>{"work.sav"}));
}

// Under a file-size limit the output's write fails (EFBIG) and the converter says so, keeps no
// file and ends with a failure, instead of being killed by SIGXFSZ.
TEST_F(Converters, AWriteBeyondTheFileSizeLimitIsAnErrorNotADeath) {
  save({{"a", 'N', residuesOf(3000, "ACGT")},
        {"b", 'N', residuesOf(3000, "ACGA")},
        {"c", 'N', residuesOf(3000, "ACGC")}});
  // KORUCLAL_PROGRAM asks for no length, so its dialogue is one answer shorter.
  const struct {
    const char* program;
    const char* answers;
  } cases[] = {{KORU2PHY_PROGRAM, "work.sav\n2000\nout.txt\n"},
               {KORU2LWL_PROGRAM, "work.sav\n2000\nout.txt\n"},
               {KORUCLAL_PROGRAM, "work.sav\nout.txt\n"}};
  // The limit is 2 blocks, 1024 bytes, which a single sequence of 2000 residues already exceeds.
  // `$0` is the program given after the script, and exec puts it in the shell's place, so the
  // limit stays in force and the status is the converter's own. The dialogue goes to a pipe, to
  // which the limit does not apply.
  for (const auto& [program, answers] : cases) {
    // ulimit -f counts blocks of 512 bytes: the save file can be read, the output not written.
    const auto run = runProgram({"/bin/sh", "-c", "ulimit -f 2 && exec \"$0\"", program}, answers,
                                directory.string());
    ASSERT_FALSE(run.timedOut) << program;
    EXPECT_EQ(run.status, 1) << program << " (-1: killed)\n" << run.output;
    EXPECT_NE(
        run.output.find(" **  ERROR: The output file could not be written; nothing was kept."),
        std::string::npos)
        << program << "\n"
        << run.output;
    // Inside the loop, so a file left behind is blamed on the program that wrote it.
    EXPECT_EQ(names(), (std::vector<std::string>{"work.sav"})) << program;
  }
}

TEST_F(Converters, ADamagedSaveFileIsReportedAndNoOutputIsWritten) {
  auto bytes = test::saveFileOf({{"a", 'N', "ACGTA"}, {"b", 'N', "ACGTC"}, {"c", 'N', "ACGTT"}});
  // The cut falls in the last sequence, so the first two can still be read and the message has to
  // name sequence 3.
  bytes.resize(bytes.size() - 10);
  ASSERT_TRUE(test::writeBytes((directory / "cut.sav").string(), bytes));
  for (const char* program : {KORU2PHY_PROGRAM, KORU2LWL_PROGRAM, KORUCLAL_PROGRAM}) {
    const auto run = convert(program, "cut.sav\n5\nout.txt\n");
    // The end of input gives status 1 as well; the message checked next tells the two apart.
    EXPECT_EQ(run.status, 1) << program;
    EXPECT_NE(
        run.output.find(
            " **  ERROR: That KORU save file is damaged at sequence 3: the file ends inside a "
            "sequence.\n     Terminating program\n"),
        std::string::npos)
        << run.output;
  }
  EXPECT_EQ(names(), (std::vector<std::string>{"cut.sav"}));
}

TEST_F(Converters, ANonSaveFileIsRetriedByPhylipAndLwlAndEndsClustal) {
  // The temporary stream is closed at the end of this statement, so the text is on disk before a
  // converter opens the file.
  std::ofstream(directory / "notes.txt") << "ACGT\n";
  save({{"a", 'N', "ACGTA"}, {"b", 'N', "ACGTC"}, {"c", 'N', "ACGTT"}});
  // The second name answers the repeated question, after which the dialogue goes on as usual.
  const auto phylip = convert(KORU2PHY_PROGRAM, "notes.txt\nwork.sav\n5\nout.phy\n");
  EXPECT_EQ(phylip.status, 0);
  EXPECT_NE(
      phylip.output.find(" **  ERROR: That IS NOT an KORU save file.\n\n             RETRY\n"),
      std::string::npos);
  const auto clustal = convert(KORUCLAL_PROGRAM, "notes.txt\n");
  // Running out of answers would also give 1, so the message below is what shows that the
  // converter ended because of the file.
  EXPECT_EQ(clustal.status, 1);
  EXPECT_NE(clustal.output.find(
                " **  ERROR: That IS NOT an KORU save file.\n\n     Terminating program ... \n"),
            std::string::npos);
}

}  // namespace
}  // namespace koru
