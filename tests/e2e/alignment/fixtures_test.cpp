// Files the readers once read wrong without a word, read by KORU as Biopython reads them:
// sequential PHYLIP files that the interleaved layout's counts fit too, lines ended by a lone CR,
// PIR, NEXUS with missing data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "alignment/format_table.h"
#include "tests/e2e/alignment/alignment_tools.h"
#include "tests/support/temp_dir.h"

namespace koru::e2e {
namespace {

using alignment::Format;

// Holds KORU's own reader against Biopython's on the same bytes and expects equal names and
// residues. One test takes the hand-picked texts that fixtures() collects and reads each with both
// in turn. The other writes many sequential PHYLIP files from a fixed seed and has Biopython read
// them all in a single run, since starting Python for each would be slow.
struct Fixture {
  std::string what;
  std::string biopythonFormat;
  std::string text;
};

std::string withLoneCarriageReturns(std::string text) {
  for (char& c : text)
    if (c == '\n') c = '\r';
  return text;
}

// What seqret writes of its test data in `format`.
std::string madeBySeqret(const std::string& format, const std::string& fasta,
                         const test::TempDir& dir) {
  const std::string in = dir.write("in.fasta", fasta);
  const std::string out = dir.path("seqret." + format);
  const ShellResult run = runShell("seqret -auto -sequence " + shellWord("fasta::" + in) +
                                   " -outseq " + shellWord(format + "::" + out) + " 2>&1");
  // EXPECT, because gtest's ASSERT macros need a function that returns void.
  EXPECT_EQ(run.status, 0) << run.output;
  return test::fileBytes(out);
}

std::vector<Fixture> fixtures(const test::TempDir& dir) {
  std::vector<Fixture> made = {
      {"sequential PHYLIP whose counts fit the interleaved layout", "phylip-sequential",
       "2 12\nseqA      ACGT\nTTGG CA\nGG\nseqB      ACGA\nTTGC CC\nGA\n"},
      {"Biopython's sequential.phy", "phylip-sequential",
       test::fileBytes(ALIGNMENT_FIXTURES "/sequential.phy")},
      {"PIR", "pir", ">P1;seqA\nkinase fragment\nMKV-LLA*\n>F1;seqB\n\nMKV-\nL*LA\n*\n"},
      {"PIR as seqret writes it", "pir",
       madeBySeqret("pir", test::fileBytes("/usr/share/EMBOSS/test/data/globins.fasta"), dir)},
      {"NEXUS as seqret writes it, MISSING=N", "nexus",
       madeBySeqret("nexus", ">seqA\nACGTNNACGT\n>seqB\nACGTnn-CGT\n", dir)},
  };
  // Old Mac files: every format, as KORU writes it, with a lone CR at each line end.
  const std::vector<alignment::Record> records = {{"seqA", "ACGT-ACGTT", 10},
                                                  {"seqB", "ACGTTAC-TT", 10}};
  for (const Format format : alignment::writtenFormats()) {
    const std::string word(alignment::formatWord(format));
    made.push_back({word + " with lone CRs", word,
                    withLoneCarriageReturns(alignment::writeAlignment(format, records).bytes)});
  }
  made.push_back({"PIR with lone CRs", "pir",
                  withLoneCarriageReturns(">P1;seqA\ntitle\nMKV\nLL*\n>P1;seqB\nt\nMKV-LL*\n")});
  return made;
}

TEST(Fixtures, KoruReadsThemAsBiopythonDoes) {
  const test::TempDir dir;
  for (const Fixture& fixture : fixtures(dir)) {
    SCOPED_TRACE(fixture.what);
    // Every fixture goes to the same path, so only the trace above tells which one failed.
    const std::string path = dir.write("fixture", fixture.text);
    const alignment::ReadResult koru = koruReads(path);
    ASSERT_TRUE(koru.ok) << koru.error;
    const ToolRead biopython = biopythonReads(fixture.biopythonFormat, path);
    ASSERT_TRUE(biopython.ok) << biopython.message;
    EXPECT_EQ(namedResidues(koru.records), biopython.records);
  }
}

// Sequential files as many programs write them: names of ten characters, then lines of six groups
// of ten. Their counts often fit the interleaved layout as well.
std::string generatedSequential(std::size_t sequences, std::size_t sites, int nameStyle,
                                uint32_t& seed) {
  std::string text = std::to_string(sequences) + " " + std::to_string(sites) + "\n";
  for (std::size_t s = 0; s < sequences; ++s) {
    std::string name = nameStyle == 0   ? "seq" + std::to_string(1000000 + s * 7919)
                       : nameStyle == 1 ? std::string("Taxon_") + char('A' + s)
                                        : std::string(1, char('a' + s)) + "lpha";
    // "seq1000000" already fills the ten places, so its residues follow without a blank; "Taxon_A"
    // gets three blanks and "alpha" five.
    name.resize(10, ' ');
    std::string residues;
    for (std::size_t p = 0; p < sites; ++p) {
      // Unsigned arithmetic wraps, so every run gives the same files. The residue is taken from
      // the upper bits because the low bits of such a generator repeat after short periods.
      seed = seed * 1103515245u + 12345u;
      residues.push_back("ACGT-"[(seed >> 16) % 5]);
    }
    text += name;
    // Only the first line of a sequence carries the name: 68 sites give a line of 60 and a
    // nameless one of 8.
    for (std::size_t start = 0; start < sites; start += 60) {
      if (start > 0) text += "\n";
      for (std::size_t g = start; g < std::min(sites, start + 60); g += 10)
        text += (g > start ? " " : "") + residues.substr(g, 10);
    }
    text += "\n";
  }
  return text;
}

TEST(Fixtures, GeneratedSequentialPhylipFilesAreReadAsBiopythonReadsThem) {
  const test::TempDir dir;
  std::vector<std::string> paths;
  uint32_t seed = 2024;
  // 4 counts of sequences, 36 lengths and 3 name styles make 432 files; the shared seed runs on
  // from one to the next.
  for (std::size_t sequences = 2; sequences <= 5; ++sequences)
    for (std::size_t sites = 5; sites <= 250; sites += 7)
      for (int nameStyle = 0; nameStyle < 3; ++nameStyle)
        paths.push_back(dir.write("generated" + std::to_string(paths.size()) + ".phy",
                                  generatedSequential(sequences, sites, nameStyle, seed)));
  const std::vector<ToolRead> biopython = biopythonReadsEach("phylip-sequential", paths);
  // A failed run comes back as one entry holding the message, so the sizes differ.
  ASSERT_EQ(biopython.size(), paths.size()) << biopython[0].message;
  std::size_t misread = 0;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const alignment::ReadResult koru = koruReads(paths[i]);
    const bool same = koru.ok && namedResidues(koru.records) == biopython[i].records;
    // EXPECT lets the loop go on, so that one run shows every misread file and their total.
    EXPECT_TRUE(same) << paths[i] << "\n"
                      << test::fileBytes(paths[i]) << (koru.ok ? "" : koru.error);
    if (!same) ++misread;
  }
  EXPECT_EQ(misread, 0u) << "of " << paths.size();
}

}  // namespace
}  // namespace koru::e2e
