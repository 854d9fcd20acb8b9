// Files KORU writes, in every format, read back by Biopython, by EMBOSS seqret and (FASTA,
// Clustal, MSF) by clustalo, with the names and residues KORU meant to write.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/e2e/alignment/alignment_tools.h"
#include "tests/support/temp_dir.h"

namespace koru::e2e {
namespace {

using alignment::Format;

constexpr Format Formats[] = {Format::Fasta,     Format::Clustal, Format::Phylip,
                              Format::Stockholm, Format::Nexus,   Format::Msf};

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
  for (const Format format : Formats) {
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

}  // namespace
}  // namespace koru::e2e
