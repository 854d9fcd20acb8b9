// koruconv as a script runs it: round trips through the save file, and the one line it says when
// it cannot convert.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <iterator>
#include <span>
#include <string>

#include "alignment/sequence_records.h"
#include "savefile/byte_stream.h"
#include "savefile/save_file.h"
#include "tests/e2e/alignment/alignment_tools.h"
#include "tests/support/temp_dir.h"

namespace koru::e2e {
namespace {

using alignment::Format;

// Runs the built koruconv through the shell in a fresh temporary directory and checks its exit
// status, what it prints and the files it leaves. Inputs are written by hand, generated, made by
// clustalo, or built in memory as a save file; Biopython's reading of an output is mostly the
// measure of whether it is right. The tests pin three statuses: 0 for a conversion, even one with
// remarks on standard error, 1 for a conversion that fails, 2 for a mistaken command line.
struct ProgramRun {
  int status;
  std::string out;
  std::string err;
};

// Changes into the directory first, so arguments can be bare file names and messages show them as
// typed. The arguments reach the shell unquoted: callers may add redirections, and must put names
// with special characters through shellWord. Standard error goes to stderr.txt in the same
// directory, which tests that count its entries have to include.
ProgramRun koruconv(const std::string& arguments, const test::TempDir& dir) {
  const std::string err = dir.path("stderr.txt");
  const ShellResult run =
      runShell("cd " + shellWord(dir.directory()) + " && " + shellWord(KORUCONV_PROGRAM) + " " +
               arguments + " 2>" + shellWord(err));
  return {run.status, run.output, test::fileBytes(err)};
}

std::string madeByClustalo(const std::string& outfmt, const test::TempDir& dir,
                           const std::string& name) {
  // The result is a full path, but as the file lies in the test's directory koruconv can also be
  // given the bare name.
  const std::string out = dir.path(name);
  const ShellResult run = runTool("clustalo -i /usr/share/EMBOSS/test/data/globins.fasta -o " +
                                  shellWord(out) + " --outfmt=" + outfmt + " --force");
  EXPECT_EQ(run.status, 0) << run.output;
  return out;
}

TEST(Koruconv, FastaThroughASaveFileAndBack) {
  const test::TempDir dir;
  // Two files as installed and one that clustalo has aligned, so that gaps make the trip as well.
  for (const std::string& in : {std::string("/usr/share/EMBOSS/test/data/globins.fasta"),
                                std::string("/usr/share/EMBOSS/test/data/ecoli6s.fasta"),
                                madeByClustalo("fa", dir, "aligned.fa")}) {
    SCOPED_TRACE(in);
    ASSERT_EQ(koruconv(shellWord(in) + " work.sav", dir).status, 0);
    const ProgramRun back = koruconv("work.sav back.fasta", dir);
    ASSERT_EQ(back.status, 0) << back.err;
    EXPECT_EQ(back.out + back.err, "");  // silent
    const ToolRead before = biopythonReads("fasta", in);
    ASSERT_TRUE(before.ok);
    // biopythonReads gives no records when it fails, so an unreadable back.fasta fails this
    // comparison too.
    EXPECT_EQ(biopythonReads("fasta", dir.path("back.fasta")).records, before.records);
  }
}

TEST(Koruconv, ClustalThroughASaveFileAndBack) {
  const test::TempDir dir;
  const std::string in = madeByClustalo("clu", dir, "made.aln");
  ASSERT_EQ(koruconv("made.aln work.sav", dir).status, 0);
  const ProgramRun back = koruconv("work.sav back.aln", dir);
  ASSERT_EQ(back.status, 0) << back.err;
  // Silence matters here: a changed name would be reported on standard error although the status
  // is 0.
  EXPECT_EQ(back.err, "");
  const ToolRead before = biopythonReads("clustal", in);
  ASSERT_TRUE(before.ok) << before.message;
  EXPECT_EQ(biopythonReads("clustal", dir.path("back.aln")).records, before.records);
}

// A save file of sequences as the workspace holds them: blank gaps, both types.
std::string saveFileOf(const std::vector<alignment::Record>& records) {
  std::vector<SequenceRecord> sequences;
  for (const auto& record : records) sequences.push_back(alignment::importRecord(record));
  std::vector<const SequenceRecord*> pointers;
  // The pointers are taken in a second loop, once the vector has stopped growing: a push_back that
  // reallocates would leave earlier pointers dangling.
  for (const auto& sequence : sequences) pointers.push_back(&sequence);
  MemorySink sink;
  EXPECT_TRUE(writeSaveFile(sink, pointers));
  return std::string(sink.bytes.begin(), sink.bytes.end());
}

TEST(Koruconv, SaveFileThroughEveryFormatAndBack) {
  const test::TempDir dir;
  // Lower case, a '*' among the residues, a name with an underscore and a sequence of nothing but
  // gaps: details that a text format could easily lose or alter.
  const std::string original = saveFileOf({{"HUMAN_MITO", "ACGT--ACGTacgt", 0},
                                           {"kinase", "MKV-LLW*RRTY-K", 0},
                                           {"gaps", "--------------", 0}});
  dir.write("original.sav", original);
  // On the way out the extension chooses the format; on the way back the content tells it.
  for (const char* extension : {"fasta", "aln", "phy", "sto", "nex", "msf"}) {
    SCOPED_TRACE(extension);
    const std::string text = std::string("through.") + extension;
    const ProgramRun out = koruconv("original.sav " + text, dir);
    ASSERT_EQ(out.status, 0) << out.err;
    EXPECT_EQ(out.err, "");
    ASSERT_EQ(koruconv(text + " back.sav", dir).status, 0);
    // Compared byte for byte, so the type, the flags and both numbers of every record have to come
    // back as well as names and residues.
    EXPECT_EQ(dir.read("back.sav"), original);
  }
}

TEST(Koruconv, TheTargetFromToOrFromTheExtension) {
  const test::TempDir dir;
  dir.write("in.fasta", ">a b\nAC-GT\n>c\nACGGT\n");
  ASSERT_EQ(koruconv("in.fasta out.txt --to stockholm", dir).status, 0);
  EXPECT_EQ(dir.read("out.txt"), "# STOCKHOLM 1.0\n\na AC-GT\nc ACGGT\n//\n");
  // Covers the --to=FORMAT spelling and an option placed before the file names.
  ASSERT_EQ(koruconv("--to=koru in.fasta out.bin", dir).status, 0);
  // The cast is needed where char is signed: there the byte 0xFD would be -3 and never equal the
  // magic.
  EXPECT_EQ(static_cast<uint8_t>(dir.read("out.bin")[0]), SaveFileMagic);
  // An extension counts in capitals too, and gives the same bytes as --to koru.
  ASSERT_EQ(koruconv("in.fasta OUT.SAV", dir).status, 0);
  EXPECT_EQ(dir.read("OUT.SAV"), dir.read("out.bin"));
  // A name that the format cannot hold is changed and reported, but the conversion still succeeds.
  const ProgramRun changed = koruconv("in.fasta out.aln", dir);
  EXPECT_EQ(changed.status, 0);
  EXPECT_EQ(changed.err,
            "koruconv: out.aln: sequence 1 \"a b\" is written as \"a\" (Clustal names are one "
            "word)\n");
}

// A FASTA title line keeps all its words in FASTA; the formats of one-word names take its first
// word, the identifier Biopython and seqret take too.
TEST(Koruconv, FastaTitleLinesGiveTheirIdentifiersToOneWordFormats) {
  const test::TempDir dir;
  dir.write("in.fasta",
            ">gi|6680003|ref|NM_010832.1| Mus musculus myosin binding protein\nACGT-ACGT\n"
            ">gi|6680004|ref|NM_010833.1| Mus musculus myosin light chain\nACGTTACGT\n");
  // The identifier is the title up to its first blank. At 27 characters it is longer than the ten
  // of PHYLIP's classic name field and still has to come out whole.
  const NamedResidues identifiers = {{"gi|6680003|ref|NM_010832.1|", "ACGT-ACGT"},
                                     {"gi|6680004|ref|NM_010833.1|", "ACGTTACGT"}};
  for (const char* format : {"clustal", "phylip", "stockholm", "msf"}) {
    SCOPED_TRACE(format);
    const std::string out = std::string("out.") + format;
    ASSERT_EQ(koruconv("in.fasta " + out + " --to " + format, dir).status, 0);
    const ToolRead biopython = biopythonReads(format, dir.path(out));
    ASSERT_TRUE(biopython.ok) << biopython.message;
    EXPECT_EQ(biopython.records, identifiers);
  }
  ASSERT_EQ(koruconv("in.fasta out.fasta", dir).status, 0);
  EXPECT_EQ(dir.read("out.fasta"), dir.read("in.fasta"));
}

// Files that other tools read though they are not as they should be: NEXUS's '_' for a blank in
// a name, NCBI's Ctrl-A between deflines, MSF checksums the residues do not give.
TEST(Koruconv, ReadsWhatOthersReadAndSaysWhatIsAmiss) {
  const test::TempDir dir;
  struct Case {
    std::string file;
    std::string text;
    // When this is empty, `named` is compared instead.
    std::string format;   // Biopython's reading of `text` is the one expected, or else
    NamedResidues named;  // these records
    std::string said;     // on standard error
  };
  // In the NEXUS text the second block writes 't2 the name' as t2_the_name, and both have to land
  // in one sequence: A-CG and GTTC make the 8 of nchar. A doubled quote stands for a single one,
  // so 'isn''t' is the name isn't. In the FASTA text the name ends at the Ctrl-A, so only the
  // first defline is kept.
  const std::vector<Case> cases = {
      {"underscore.nex",
       "#NEXUS\nbegin data;\ndimensions ntax=3 nchar=8;\n"
       "format datatype=dna gap=- missing=? interleave=yes;\ntaxlabels t1 't2 the name' "
       "'isn''t';\nmatrix\nt1 A-C-\n't2 the name' A-CG\n'isn''t' ?-CG\n\n"
       "t1 GTAC\nt2_the_name GTTC\n'isn''t' GT?C\n;\nend;\n",
       "nexus",
       {},
       ""},
      {"deflines.fa",
       ">gi|1|ref|NM_1.1| Mus musculus\x01gi|2|ref|XM_2.1| Mus musculus\nACGT\n>b\nACGA\n",
       "",
       {{"gi|1|ref|NM_1.1| Mus musculus", "ACGT"}, {"b", "ACGA"}},
       ""},
      {"wrong.msf",
       "!!NA_MULTIPLE_ALIGNMENT 1.0\n\n wrong.msf  MSF: 4  Type: N  Check: 1 ..\n\n"
       " Name: a  Len: 4  Check: 1  Weight: 1.00\n Name: b  Len: 4  Check: 1  Weight: 1.00\n"
       "\n//\n\na  AC.T\nb  ACGT\n",
       "msf",
       {},
       "koruconv: wrong.msf: the Check: values of 2 sequences do not match their residues, the "
       "first sequence 1 (a)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    dir.write(c.file, c.text);
    const ProgramRun run = koruconv(c.file + " out.fasta", dir);
    // Wrong checksums bring a remark, not a failure: the output is written all the same.
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, c.said);
    NamedResidues expected = c.named;
    if (!c.format.empty()) {
      const ToolRead biopython = biopythonReads(c.format, dir.path(c.file));
      ASSERT_TRUE(biopython.ok) << biopython.message;
      expected = biopython.records;
    }
    EXPECT_EQ(biopythonReads("fasta", dir.path("out.fasta")).records, expected);
  }
}

// Names are UTF-8 in files and the screen's codes in a save file: "café" goes into the save file as
// the code of "é", comes out as UTF-8 again, and Clustal's name column is padded by characters,
// so Biopython reads the file. What the reading changed is said, naming IN.
TEST(Koruconv, NamesCrossTheSaveFileAsCharacters) {
  const test::TempDir dir;
  // 62 letters and two é are 64 characters but 66 bytes, so a limit counted in bytes would cut
  // this name too early.
  const std::string longName = std::string(62, 'n') + "\xC3\xA9\xC3\xA9";  // 64 characters
  // The two long names differ only in " one" and " two", past character 64, so cutting makes them
  // equal. The Cyrillic letter has no place in code page 437 and becomes '?'.
  dir.write("in.fasta", ">caf\xC3\xA9\nACGT\n>" + longName + " one\nACGA\n>" + longName +
                            " two\nACGG\n>\xD0\xB6uk\nAC=T\n");
  const ProgramRun in = koruconv("in.fasta work.sav", dir);
  ASSERT_EQ(in.status, 0) << in.err;
  EXPECT_EQ(in.err,
            "koruconv: in.fasta: 2 names were cut to 64 characters; 1 name shows '?' for "
            "characters the screen lacks; '=' is a gap here (1 sequence)\n");
  // 0x82 is é in code page 437: one byte in the save file where UTF-8 takes two.
  EXPECT_NE(dir.read("work.sav").find("caf\x82"), std::string::npos);
  const ProgramRun out = koruconv("work.sav out.aln", dir);
  ASSERT_EQ(out.status, 0) << out.err;
  const ToolRead biopython = biopythonReads("clustal", dir.path("out.aln"));
  ASSERT_TRUE(biopython.ok) << biopython.message;
  // Of the two names that became equal, the second is told apart by "_2" in place of its last two
  // characters, which keeps it at 64.
  EXPECT_EQ(biopython.records, (NamedResidues{{"caf\xC3\xA9", "ACGT"},
                                              {longName, "ACGA"},
                                              {std::string(62, 'n') + "_2", "ACGG"},
                                              {"?uk", "AC-T"}}));
}

TEST(Koruconv, FailuresNameTheFileAndTheFaultAndWriteNothing) {
  const test::TempDir dir;
  ASSERT_EQ(mkdir(dir.path("folder").c_str(), 0755), 0);
  // Opening a FIFO to read waits until a writer comes. None does here, so a program that did not
  // check the kind of file first would hang the test.
  ASSERT_EQ(mkfifo(dir.path("fifo").c_str(), 0644), 0);
  dir.write("empty.fa", "");
  dir.write("plain.txt", "ACGTACGT\n");
  dir.write("cut.aln", "CLUSTAL W\n\na  ACGT\nb  ACGT\n\na  AC\n");
  dir.write("counts.phy", "3 8\na ACGTACGT\nb ACGTACGT\n");
  dir.write("noname.sto", "# STOCKHOLM 1.0\na ACGT\nb\n//\n");
  dir.write("cut.nex", "#NEXUS\nBEGIN DATA;\nDIMENSIONS NTAX=2 NCHAR=4;\nMATRIX\na ACGT\nb AC");
  // The explicit length, 23 characters, a line end and three bytes, keeps the zero byte, at which
  // a plain literal would end.
  dir.write("junk.msf", std::string("!!NA_MULTIPLE_ALIGNMENT\n\0\x01\x02", 27));
  // The magic, a count of 2, then just one of the two length bytes of the first record: the header
  // is whole and the fault is RecordCut.
  dir.write("damaged.sav", std::string("\xFD\x02\x00\x05", 4));
  // Both inputs are one past a limit: 18001 residues against MaxLength, 22 sequences against
  // MaxSequences.
  std::string many, longer = ">long\n" + std::string(18001, 'A') + "\n";
  for (int i = 1; i <= 22; ++i) many += ">s" + std::to_string(i) + "\nACGT\n";
  dir.write("many.fa", many);
  dir.write("long.fa", longer);
  dir.write("good.fa", ">a\nACGT\n");
  // Most cases name this file as OUT; its old contents show that a failed conversion leaves an
  // existing target alone.
  dir.write("kept.aln", "old contents\n");

  struct Case {
    std::string arguments;
    std::string error;  // the whole line
  };
  // Each message names the file at fault, IN or OUT. Writes to /dev/full fail with "no space
  // left", which gives an error at the writing itself, after the input has been read.
  const std::vector<Case> cases = {
      {"missing.fa kept.aln", "koruconv: missing.fa: no such file"},
      {"folder kept.aln", "koruconv: folder: not a regular file"},
      {"fifo kept.aln", "koruconv: fifo: not a regular file"},
      {"empty.fa kept.aln", "koruconv: empty.fa: the file is empty"},
      {"plain.txt kept.aln", "koruconv: plain.txt: the file is in none of the alignment formats"},
      {"cut.aln kept.aln", "koruconv: cut.aln: block 2 holds 1 sequences, the first 2"},
      {"counts.phy kept.aln",
       "koruconv: counts.phy: the file holds fewer lines than the 3 sequences its first line "
       "gives"},
      {"noname.sto kept.aln", "koruconv: noname.sto: line 3: a name without residues"},
      {"cut.nex kept.aln", "koruconv: cut.nex: the file ends inside the MATRIX"},
      {"junk.msf kept.aln", "koruconv: junk.msf: the file holds bytes that are not text"},
      {"damaged.sav kept.aln", "koruconv: damaged.sav: a damaged KORU save file: " +
                                   std::string(describe(SaveFileError::RecordCut))},
      {"many.fa out.sav",
       "koruconv: many.fa: the fasta file holds 22 sequences; a save file holds 21"},
      {"long.fa out.txt --to koru",
       "koruconv: long.fa: sequence 1 holds 18001 residues; a save file holds 18000"},
      {"good.fa kept.txt", "koruconv: kept.txt: the name tells no format; give one with --to"},
      {"good.fa folder/x/out.aln",
       "koruconv: folder/x/out.aln: cannot be written: No such file or directory"},
      {"good.fa folder --to fasta", "koruconv: folder: cannot be written: Is a directory"},
      {"good.fa /dev/full --to fasta",
       "koruconv: /dev/full: cannot be written: No space left on device"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const ProgramRun run = koruconv(c.arguments, dir);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.error + "\n");
    EXPECT_EQ(dir.read("kept.aln"), "old contents\n");
  }
  EXPECT_EQ(dir.read("kept.txt"), "");
  // These two were targets of inputs beyond the save file's limits, so the refusal has to come
  // without even an empty file left behind.
  EXPECT_FALSE(std::filesystem::exists(dir.path("out.sav")));
  EXPECT_FALSE(std::filesystem::exists(dir.path("out.txt")));
}

// A FASTA file of `count` sequences of `length` residues, DNA with gap runs, the names of
// several words.
std::string generatedFasta(std::size_t count, std::size_t length) {
  std::string fasta;
  // Room for the residues, a line end for every 60 and 40 bytes for the title: 30000 residues take
  // 30000 + 500 + 40. This saves repeated copying of a text of some 30 million bytes.
  fasta.reserve(count * (length + length / 60 + 40));
  uint32_t seed = 2024;
  for (std::size_t s = 1; s <= count; ++s) {
    fasta += ">seq" + std::to_string(s) + " generated sequence " + std::to_string(s) + "\n";
    for (std::size_t p = 0; p < length; ++p) {
      seed = seed * 1103515245u + 12345u;
      // Gaps stand at positions 0 to 2, 97 to 99 and so on, in the same columns of every sequence.
      fasta.push_back(p % 97 < 3 ? '-' : "ACGTN"[(seed >> 16) % 5]);
      // One condition for both ends: when the length is a multiple of 60, as 30000 is, the last
      // line is closed once and no blank line follows.
      if (p % 60 == 59 || p + 1 == length) fasta.push_back('\n');
    }
  }
  return fasta;
}

// From one alignment format to another nothing goes through the workspace: more sequences and
// longer ones than a save file holds are written whole, as Biopython reads them (the formats of
// one-word names with the identifiers).
TEST(Koruconv, BetweenAlignmentFormatsNothingIsCut) {
  const test::TempDir dir;
  struct Case {
    std::size_t count, length;
    std::vector<std::string> formats;
  };
  // Both go beyond the 21 sequences of a save file, and the first beyond its 18000 residues too.
  // The long case runs for one format only; the many short sequences go through all six.
  const std::vector<Case> cases = {
      {1000, 30000, {"clustal"}},
      {10000, 40, {"fasta", "clustal", "phylip", "stockholm", "nexus", "msf"}},
  };
  for (const Case& c : cases) {
    const std::string name = std::to_string(c.count) + "x" + std::to_string(c.length) + ".fa";
    dir.write(name, generatedFasta(c.count, c.length));
    const ToolRead before = biopythonReads("fasta", dir.path(name));
    ASSERT_TRUE(before.ok) << before.message;
    ASSERT_EQ(before.records.size(), c.count);
    NamedResidues identifiers = before.records;
    // A name without a blank stays whole, as find then gives npos and substr takes everything.
    for (auto& [named, residues] : identifiers) named = named.substr(0, named.find(' '));
    for (const std::string& format : c.formats) {
      SCOPED_TRACE(name + " to " + format);
      const std::string out = "out." + format;
      const ProgramRun run = koruconv(name + " " + out + " --to " + format, dir);
      ASSERT_EQ(run.status, 0) << run.err;
      const ToolRead after = biopythonReads(format, dir.path(out));
      ASSERT_TRUE(after.ok) << after.message;
      // FASTA and NEXUS can hold names of several words, so their output has to match the full
      // titles.
      const bool wholeNames = format == "fasta" || format == "nexus";
      // EXPECT_TRUE on the comparison, as EXPECT_EQ would try to print both lists of records when
      // they differ.
      EXPECT_TRUE(after.records == (wholeNames ? before.records : identifiers));
    }
  }
}

// ulimit -f counts blocks of 512 bytes: the input can be read, the output not written.
TEST(Koruconv, AWriteBeyondTheFileSizeLimitIsAnErrorNotADeath) {
  const test::TempDir dir;
  std::string fasta;
  for (const char* name : {"a", "b", "c"})
    fasta += ">" + std::string(name) + "\n" + std::string(3000, 'A') + "\n";
  dir.write("big.fa", fasta);
  // Not run through koruconv(), because the limit must be set in the same shell just before the
  // program starts. Two blocks are 1024 bytes, while the output needs over 9000; big.fa was
  // written outside that shell.
  const ShellResult run = runShell("cd " + shellWord(dir.directory()) + " && ulimit -f 2 && " +
                                   shellWord(KORUCONV_PROGRAM) + " big.fa out.aln 2>err.txt");
  // 153 is 128 + 25, the shell's status for a death by SIGXFSZ, the signal a write past the limit
  // raises and whose default is to end the process.
  EXPECT_EQ(run.status, 1) << "(153: killed by the limit)";
  EXPECT_EQ(dir.read("err.txt"), "koruconv: out.aln: cannot be written: File too large\n");
  EXPECT_FALSE(std::filesystem::exists(dir.path("out.aln")));
  // Just big.fa and err.txt. The iterator lists dot files too, so a partly written side file would
  // be counted.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.directory()), {}), 2);
}

// What is no regular file is written in place: the shell's redirection stands, and a log that
// standard output appends to is added to, not replaced.
TEST(Koruconv, ADescriptorAPipeOrADeviceIsWrittenInPlace) {
  const test::TempDir dir;
  dir.write("good.fa", ">a\nACGT\n>b\nAC-T\n");
  // An ordinary conversion supplies the bytes expected from every redirected one below.
  ASSERT_EQ(koruconv("good.fa made.fasta", dir).status, 0);
  const std::string made = dir.read("made.fasta");
  struct Case {
    std::string command;  // after "koruconv good.fa"
    std::string log;      // what log holds afterwards
    std::string out;      // what reaches this test through the shell's standard output
  };
  // These targets have no extension to tell the format, so each needs --to. With ">>" the old line
  // stays in front of the output; with ">" the shell itself has emptied log before the program
  // starts.
  const std::vector<Case> cases = {
      {"/dev/stdout --to fasta >> log", "old\n" + made, ""},
      {"/dev/fd/1 --to fasta >> log", "old\n" + made, ""},
      {"/proc/self/fd/1 --to fasta > log", made, ""},
      {"/dev/stdout --to fasta", "old\n", made},
      {"/dev/stdout --to fasta | cat >> log", "old\n" + made, ""},
      {"/dev/null --to fasta", "old\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    // Written anew for each case, so that no case sees the output of the one before.
    dir.write("log", "old\n");
    const ProgramRun run = koruconv("good.fa " + c.command, dir);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(dir.read("log"), c.log);
    // log must still be the file the shell opened, not a link put in its place.
    EXPECT_FALSE(std::filesystem::is_symlink(dir.path("log")));
    // Nothing written beside: good.fa, made.fasta, log and stderr.txt.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.directory()), {}), 4);
  }
}

TEST(Koruconv, OutThatIsInUnderAnyNameIsRefused) {
  const test::TempDir dir;
  const std::string fasta = ">a\nACGT\n";
  dir.write("in.fa", fasta);
  std::filesystem::create_symlink("in.fa", dir.path("link.fa"));
  std::filesystem::create_hard_link(dir.path("in.fa"), dir.path("hard.fa"));
  // The names differ as text, so the files themselves have to be compared. Following links is not
  // enough either: a hard link is a second name of equal standing. In the last case the shell has
  // in.fa open as standard output, and writing there would add the result to the input.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"in.fa in.fa", "in.fa and in.fa"},
      {"in.fa ./in.fa", "in.fa and ./in.fa"},
      {"link.fa in.fa", "link.fa and in.fa"},
      {"in.fa link.fa", "in.fa and link.fa"},
      {"in.fa hard.fa", "in.fa and hard.fa"},
      {"in.fa /dev/stdout --to fasta >> in.fa", "in.fa and /dev/stdout"},
  };
  for (const auto& [arguments, names] : cases) {
    SCOPED_TRACE(arguments);
    const ProgramRun run = koruconv(arguments, dir);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "koruconv: " + names + " are the same file\n");
    EXPECT_EQ(dir.read("in.fa"), fasta);
    // The link must remain a link; replacing it by a regular file would cut it off from in.fa.
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path("link.fa")));
  }
}

// A name's control characters are shown by their glyphs, as koru shows them: an escape sequence
// in a file or sequence name never reaches the terminal.
TEST(Koruconv, NamesReachTheTerminalAsGlyphs) {
  const test::TempDir dir;
  dir.write("odd.sav", saveFileOf({{"a\x1b[2Jb", "ACGT", 0}}));
  dir.write("good.fa", ">a\nACGT\n");
  // Code page 437 shows byte 0x1B as a left arrow and 0x07 as a bullet. The é in the last name is
  // left alone, so only control characters are exchanged. The third case converts with a remark
  // while the others fail, which is why the loop checks the message and not the status.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {shellWord("red\x1b[31m.fa") + " out.aln", "koruconv: red\u2190[31m.fa: no such file"},
      {"good.fa " + shellWord("bell\x07"),
       "koruconv: bell\u2022: the name tells no format; give one with --to"},
      {"odd.sav out.aln",
       "koruconv: out.aln: sequence 1 \"a\u2190[2Jb\" is written as \"a_[2Jb\" (no control "
       "characters in Clustal names)"},
      {shellWord("caf\u00e9\x1b.fa") + " out.aln", "koruconv: caf\u00e9\u2190.fa: no such file"},
  };
  for (const auto& [arguments, line] : cases) {
    SCOPED_TRACE(arguments);
    const ProgramRun run = koruconv(arguments, dir);
    EXPECT_EQ(run.err, line + "\n");
    EXPECT_EQ(run.err.find('\x1b'), std::string::npos);
  }
  const ProgramRun format = koruconv("good.fa out.aln --to " + shellWord("x\x1b[0m"), dir);
  // Only the beginning is compared, as the usage text follows the message.
  EXPECT_TRUE(format.err.starts_with("koruconv: unknown format \"x\u2190[0m\"\n")) << format.err;
}

// The usage names every format written, its word and its extensions, in lines of 90 at most.
TEST(Koruconv, HelpNamesEveryFormat) {
  const test::TempDir dir;
  const ProgramRun help = koruconv("--help", dir);
  EXPECT_EQ(help.status, 0);
  // Help that was asked for goes to standard output with status 0, while after a mistake the usage
  // goes to standard error. The text is compared whole, so a new format, extension or line break
  // has to be entered here too.
  EXPECT_EQ(help.out,
            "Usage: koruconv IN OUT [--to FORMAT]\n"
            "Converts between a KORU save file and FASTA, Clustal, PHYLIP, Stockholm, NEXUS and "
            "GCG MSF\n"
            "alignment files. IN's format is told by its content. OUT's is FORMAT, one of koru, "
            "fasta,\n"
            "clustal, phylip, stockholm, nexus, msf; without --to, OUT's extension tells it: .sav "
            "for a\n"
            "save file, .fasta .fa .fas .afa .fna .faa .aln .clustal .phy .phylip .sto .stk .nex "
            ".nexus\n"
            ".msf for the formats. More in man koruconv.\n");
}

TEST(Koruconv, UsageMistakes) {
  const test::TempDir dir;
  // None of these files exists, so the arguments have to be checked before any file is opened;
  // otherwise the answer would be a missing file and status 1.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"a.fa", "koruconv: IN and OUT are needed\n"},
      {"a.fa b.aln c.aln", "koruconv: more than IN and OUT\n"},
      {"a.fa b.aln --to", "koruconv: --to needs a format\n"},
      {"a.fa b.aln --to genbank", "koruconv: unknown format \"genbank\"\n"},
  };
  for (const auto& [arguments, first] : cases) {
    const ProgramRun run = koruconv(arguments, dir);
    EXPECT_EQ(run.status, 2) << arguments;
    EXPECT_TRUE(run.err.starts_with(first + "Usage: koruconv IN OUT")) << run.err;
  }
}

}  // namespace
}  // namespace koru::e2e
