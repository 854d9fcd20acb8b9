// Files KORU writes, in every format, read back by Biopython, by EMBOSS seqret, (FASTA, Clustal,
// MSF) by clustalo and (Clustal) by clustalw and hmmbuild, with the names and residues KORU meant
// to write.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "alignment/format_table.h"
#include "tests/e2e/alignment/alignment_tools.h"
#include "tests/support/temp_dir.h"

namespace koru::e2e {
namespace {

using alignment::Format;

struct RecordSet {
  std::string what;
  std::vector<alignment::Record> records;
};

// An alignment clustalo makes at test time from sequences a package ships.
RecordSet clustaloAlignment(const std::string& sequences, const test::TempDir& scratch) {
  const std::string out = scratch.path("aligned.aln");
  const ShellResult run = runTool("clustalo -i " + shellWord(sequences) + " -o " + shellWord(out) +
                                  " --outfmt=clu --force");
  EXPECT_EQ(run.status, 0) << run.output;
  const alignment::ReadResult read = koruReads(out);
  EXPECT_TRUE(read.ok) << read.error;
  return {"clustalo's alignment of " + sequences, read.records};
}

// Names each format must change, of unequal lengths, with residues in both cases.
RecordSet namesToChange() {
  return {"names to change",
          {{"Homo sapiens mito", "ACGTACGTAC-GTACGTTT", 0},
           {"Homo sapiens mito", "acgtacctacgtac", 0},
           {"x(1);y", "ACGTTCGTACGTACGTACGTAGGG", 0},
           {"CLUSTAL", "ACGTTCGTACGTACGTA", 0},
           {"#=GF", "ACGT", 0}}};
}

const char* seqretFormat(Format format) {
  switch (format) {
    case Format::Fasta:
      return "fasta";
    case Format::Clustal:
      return "clustal";
    case Format::Phylip:
      return "phylip";
    case Format::Stockholm:
      return "stockholm";
    case Format::Nexus:
      return "nexus";
    case Format::Msf:
      return "msf";
    case Format::Pir:
      return "pir";
  }
  return "";
}

// EMBOSS reads PHYLIP names of ten characters at most, and no NEXUS name with a blank in it.
bool seqretReadsTheNames(Format format, const NamedResidues& records) {
  return std::none_of(records.begin(), records.end(), [&](const auto& record) {
    return (format == Format::Phylip && record.first.size() > 10) ||
           (format == Format::Nexus && record.first.find(' ') != std::string::npos);
  });
}

void expectOthersReadWhatKoruWrote(const RecordSet& set, const test::TempDir& scratch) {
  for (const Format format : alignment::writtenFormats()) {
    SCOPED_TRACE(set.what + " as " + std::string(alignment::formatWord(format)));
    const alignment::WriteResult written = alignment::writeAlignment(format, set.records);
    const std::string path =
        scratch.write("written." + std::string(alignment::formatWord(format)), written.bytes);
    const alignment::ReadResult koru = koruReads(path);
    ASSERT_TRUE(koru.ok) << koru.error;
    const NamedResidues expected = namedResidues(koru.records);
    if (written.changes.empty()) {
      EXPECT_EQ(expected, namedResidues(set.records));
    }

    const ToolRead biopython = biopythonReads(alignment::formatWord(format), path);
    ASSERT_TRUE(biopython.ok) << biopython.message;
    EXPECT_EQ(biopython.records, expected);

    if (seqretReadsTheNames(format, expected)) {
      const ToolRead seqret = seqretReads(seqretFormat(format), path, scratch.path("seqret.fa"));
      ASSERT_TRUE(seqret.ok) << seqret.message;
      EXPECT_EQ(seqret.records, asSeqretNames(expected));
    }

    if (format == Format::Clustal) {
      const ToolRead clustalw = clustalwReads(path, scratch.path("clustalw.fa"));
      ASSERT_TRUE(clustalw.ok) << clustalw.message;
      // clustalw writes names its own way ('/' ends one, '(' becomes '_'): the residues count.
      EXPECT_EQ(residuesOnly(clustalw.records), residuesOnly(inCapitals(expected)));
      const std::string shape =
          std::to_string(expected.size()) + " " + std::to_string(expected.front().second.size());
      for (const char* options : {"", "--informat clustal"})
        EXPECT_EQ(hmmbuildReads(path, options, scratch.path("model.hmm")), shape) << options;
    }

    // clustalo aligns again what it reads: the names and the residues but the gaps stay.
    const char* infmt = format == Format::Fasta     ? "fa"
                        : format == Format::Clustal ? "clu"
                        : format == Format::Msf     ? "msf"
                                                    : nullptr;
    if (infmt == nullptr) continue;
    const std::string out = scratch.path("clustalo.fa");
    const ShellResult run = runTool("clustalo -i " + shellWord(path) + " --infmt=" + infmt +
                                    " -o " + shellWord(out) + " --outfmt=fa --force");
    ASSERT_EQ(run.status, 0) << run.output;
    const ToolRead clustalo = biopythonReads("fasta", out);
    ASSERT_TRUE(clustalo.ok) << clustalo.message;
    EXPECT_EQ(ungapped(clustalo.records), ungapped(expected));
  }
}

TEST(WrittenFiles, OthersReadTheProteinAlignmentKoruWrites) {
  const test::TempDir scratch;
  expectOthersReadWhatKoruWrote(
      clustaloAlignment("/usr/share/EMBOSS/test/data/globins.fasta", scratch), scratch);
}

TEST(WrittenFiles, OthersReadTheRnaAlignmentKoruWrites) {
  const test::TempDir scratch;
  expectOthersReadWhatKoruWrote(
      clustaloAlignment("/usr/share/EMBOSS/test/data/ecoli6s.fasta", scratch), scratch);
}

TEST(WrittenFiles, OthersReadTheNamesKoruChanges) {
  const test::TempDir scratch;
  expectOthersReadWhatKoruWrote(namesToChange(), scratch);
}

// A FASTA title line and no name at all, as an import from FASTA and a new sequence give them:
// hmmbuild reads every format of HMMER's that KORU writes.
TEST(WrittenFiles, HmmbuildReadsTitleLinesAndUnnamedSequences) {
  const test::TempDir scratch;
  const std::vector<alignment::Record> records = {
      {"gi|6680003|ref|NM_010832.1| Mus musculus myosin binding protein", "ACGTACGT-ACGTAC", 0},
      {"", "ACGTTCGTTACGTAC", 0},
      {"gi|6680003|ref|NM_010832.1| Mus musculus myosin, copy", "ACGTACGT-ACGTAA", 0}};
  const std::vector<std::pair<Format, const char*>> formats = {
      {Format::Fasta, "afa"}, {Format::Clustal, "clustal"}, {Format::Stockholm, "stockholm"}};
  for (const auto& [format, informat] : formats) {
    SCOPED_TRACE(informat);
    const std::string path = scratch.write("written." + std::string(alignment::formatWord(format)),
                                           alignment::writeAlignment(format, records).bytes);
    EXPECT_EQ(
        hmmbuildReads(path, std::string("--dna --informat ") + informat, scratch.path("model.hmm")),
        "3 15");
  }
}

// The lines under Clustal's blocks that mark the conserved columns: KORU's marks are clustalo's.
TEST(WrittenFiles, ClustalMarksTheColumnsClustaloMarks) {
  const test::TempDir scratch;
  for (const char* sequences :
       {"/usr/share/EMBOSS/test/data/globins.fasta", "/usr/share/EMBOSS/test/data/ecoli6s.fasta"}) {
    SCOPED_TRACE(sequences);
    const std::string made = scratch.path("made.aln");
    ASSERT_EQ(runTool("clustalo -i " + shellWord(sequences) + " -o " + shellWord(made) +
                      " --outfmt=clu --force")
                  .status,
              0);
    const alignment::ReadResult read = koruReads(made);
    ASSERT_TRUE(read.ok) << read.error;
    const std::string written = alignment::writeAlignment(Format::Clustal, read.records).bytes;
    auto marks = [](const std::string& text) {
      std::vector<std::string> found;
      std::istringstream lines(text);
      std::string line;
      while (std::getline(lines, line))
        if (line.starts_with(' ')) found.push_back(line.substr(line.find_first_not_of(' ')));
      return found;
    };
    const std::vector<std::string> clustalo = marks(test::fileBytes(made));
    ASSERT_FALSE(clustalo.empty());
    EXPECT_EQ(marks(written), clustalo);
  }
}

}  // namespace
}  // namespace koru::e2e
