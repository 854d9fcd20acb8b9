// Alignments and sequences that no one here wrote: those Debian's emboss-test and hmmer-examples
// ship, and those clustalo (every output format it has but SELEX), mafft and muscle make from
// them at test time. KORU reads each with the names and residues Biopython reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "tests/e2e/alignment/alignment_tools.h"
#include "tests/support/temp_dir.h"

namespace koru::e2e {
namespace {

namespace fs = std::filesystem;
using alignment::Format;

// The format of a shipped file by its name; the files of other names are no alignments.
std::optional<Format> shippedFormat(const std::string& name) {
  static const std::map<std::string, Format> extensions = {
      {".fasta", Format::Fasta},   {".fa", Format::Fasta},      {".afa", Format::Fasta},
      {".aln", Format::Clustal},   {".msf", Format::Msf},       {".phy", Format::Phylip},
      {".sto", Format::Stockholm}, {".stk", Format::Stockholm}, {".nex", Format::Nexus}};
  const auto found = extensions.find(fs::path(name).extension().string());
  if (found == extensions.end()) return std::nullopt;
  return found->second;
}

// The alignment files of a Debian package, the compressed ones unpacked into `scratch`.
std::vector<std::string> packageFiles(const std::string& package, const test::TempDir& scratch) {
  const ShellResult listing = runShell("dpkg -L " + package + " 2>&1");
  EXPECT_EQ(listing.status, 0) << package << " is not installed: " << listing.output;
  std::vector<std::string> files;
  std::istringstream lines(listing.output);
  std::string path;
  while (std::getline(lines, path)) {
    if (!fs::is_regular_file(path)) continue;
    if (path.ends_with(".gz")) {
      const std::string plain = path.substr(0, path.size() - 3);
      if (!shippedFormat(plain)) continue;
      fs::create_directories(scratch.path(package));
      const std::string unpacked =
          scratch.path(package + "/" + fs::path(plain).filename().string());
      EXPECT_EQ(runShell("gzip -dc " + shellWord(path) + " > " + shellWord(unpacked)).status, 0);
      files.push_back(unpacked);
    } else if (shippedFormat(path)) {
      files.push_back(path);
    }
  }
  return files;
}

// Shipped files that Biopython does not read: what KORU does with each instead.
struct Exception {
  std::string why;
  std::string koruError;     // KORU refuses the file with this, or
  std::string seqretFormat;  // KORU reads it as EMBOSS seqret does in this format
};
const std::map<std::string, Exception>& exceptions() {
  static const std::map<std::string, Exception> known = {
      {"dna.aln", {"an empty file", "none of the alignment formats", ""}},
      {"example.sto", {"two alignments", "a second alignment", ""}},
      {"globins.aln",
       {"residues in groups of ten, which Biopython takes for too many words", "", "clustal"}},
      {"globins50.msf", {"no !! line or PileUp before the MSF line", "", "msf"}},
      {"globins-all.phy",
       {"167 sites in each sequence where the first line gives 164",
        "the residues do not make the 7 sequences of 164 sites", ""}},
  };
  return known;
}

void expectKoruReadsAsBiopython(const std::string& path, Format format,
                                const test::TempDir& scratch) {
  const alignment::ReadResult koru = koruReads(path);
  const auto exception = exceptions().find(fs::path(path).filename().string());
  if (exception != exceptions().end()) {
    const Exception& e = exception->second;
    if (!e.koruError.empty()) {
      EXPECT_FALSE(koru.ok) << path;
      EXPECT_NE(koru.error.find(e.koruError), std::string::npos) << path << ": " << koru.error;
      EXPECT_FALSE(biopythonReads(alignment::formatWord(format), path).ok) << path;
      return;
    }
    const ToolRead seqret = seqretReads(e.seqretFormat, path, scratch.path("seqret.fa"));
    ASSERT_TRUE(seqret.ok) << path << ": " << seqret.message;
    ASSERT_TRUE(koru.ok) << path << ": " << koru.error;
    EXPECT_EQ(asSeqretNames(namedResidues(koru.records)), seqret.records) << path;
    return;
  }
  ASSERT_TRUE(koru.ok) << path << ": " << koru.error;
  EXPECT_EQ(koru.notes, std::vector<std::string>{}) << path;  // MSF checksums among them
  EXPECT_EQ(koru.format, format) << path;
  EXPECT_EQ(koru.recordsInFile, koru.records.size()) << path;
  const ToolRead biopython = biopythonReads(alignment::formatWord(format), path);
  ASSERT_TRUE(biopython.ok) << path << ": " << biopython.message;
  EXPECT_EQ(namedResidues(koru.records), biopython.records) << path;
}

TEST(RealFiles, KoruReadsTheShippedFilesAsBiopythonDoes) {
  const test::TempDir scratch;
  std::map<std::string, int> checked;
  for (const std::string package : {"emboss-test", "hmmer-examples"})
    for (const std::string& path : packageFiles(package, scratch)) {
      SCOPED_TRACE(path);
      expectKoruReadsAsBiopython(path, *shippedFormat(path), scratch);
      ++checked[package];
    }
  // The packages hold these and more; fewer means the listing went wrong.
  EXPECT_GE(checked["emboss-test"], 10);
  EXPECT_GE(checked["hmmer-examples"], 25);
  std::cout << "shipped alignment files checked: emboss-test " << checked["emboss-test"]
            << ", hmmer-examples " << checked["hmmer-examples"] << "\n";
}

struct MadeFile {
  std::string tool;
  std::string commandLine;  // with IN and OUT
  Format format;
};

std::vector<MadeFile> madeFiles() {
  std::vector<MadeFile> made;
  const std::vector<std::pair<std::string, Format>> clustaloFormats = {
      {"fa", Format::Fasta},   {"clu", Format::Clustal},  {"msf", Format::Msf},
      {"phy", Format::Phylip}, {"st", Format::Stockholm}, {"vie", Format::Fasta}};
  for (const auto& [word, format] : clustaloFormats)
    made.push_back({"clustalo --outfmt=" + word,
                    "clustalo -i IN -o OUT --outfmt=" + word + " --force", format});
  made.push_back({"mafft", "mafft --quiet IN > OUT", Format::Fasta});
  made.push_back({"mafft --clustalout", "mafft --quiet --clustalout IN > OUT", Format::Clustal});
  made.push_back({"mafft --phylipout", "mafft --quiet --phylipout IN > OUT", Format::Phylip});
  made.push_back({"muscle", "muscle -align IN -output OUT", Format::Fasta});
  return made;
}

std::string filledIn(std::string commandLine, const std::string& in, const std::string& out) {
  commandLine.replace(commandLine.find("IN"), 2, shellWord(in));
  commandLine.replace(commandLine.find("OUT"), 3, shellWord(out));
  return commandLine;
}

// Each tool (or the tools `only` names) aligns the sequences; KORU reads what it made.
void expectKoruReadsWhatTheAlignersMake(const std::string& sequences,
                                        const std::set<std::string>& only = {}) {
  const test::TempDir scratch;
  int checked = 0;
  for (const MadeFile& made : madeFiles()) {
    if (!only.empty() && !only.contains(made.tool)) continue;
    SCOPED_TRACE(made.tool + " of " + sequences);
    const std::string out = scratch.path("made-" + std::to_string(checked));
    const ShellResult run = runTool(filledIn(made.commandLine, sequences, out));
    ASSERT_EQ(run.status, 0) << run.output;
    expectKoruReadsAsBiopython(out, made.format, scratch);
    ++checked;
  }
  std::cout << "alignments made of " << sequences << " and checked: " << checked << "\n";
}

TEST(RealFiles, KoruReadsWhatTheAlignersMakeOfProteins) {
  expectKoruReadsWhatTheAlignersMake("/usr/share/EMBOSS/test/data/globins.fasta");
}

// The RNA file, shipped aligned, with its gaps taken out first (mafft refuses them).
TEST(RealFiles, KoruReadsWhatTheAlignersMakeOfRna) {
  alignment::ReadResult rna = koruReads("/usr/share/EMBOSS/test/data/ecoli6s.fasta");
  ASSERT_TRUE(rna.ok) << rna.error;
  for (auto& record : rna.records) std::erase(record.residues, '-');
  const test::TempDir dir;
  expectKoruReadsWhatTheAlignersMake(dir.write(
      "ecoli6s-unaligned.fa", alignment::writeAlignment(Format::Fasta, rna.records).bytes));
}

// More sequences than the workspace holds, in the formats of blocks.
TEST(RealFiles, KoruReadsWhatTheAlignersMakeOfManySequences) {
  expectKoruReadsWhatTheAlignersMake("/usr/share/doc/hmmer/examples/tutorial/globins45.fa",
                                     {"clustalo --outfmt=clu", "clustalo --outfmt=msf"});
}

}  // namespace
}  // namespace koru::e2e
