/*
 * Reads one small file per format with its line ends replaced and expects the same names and
 * residues each time. The cases are written with LF, and withLineEnds makes the CR and CR LF texts
 * from them, so the expected records are stated once. The last test uses the line number in an
 * error message to show that lone CRs are counted too.
 */
#include <gtest/gtest.h>

#include "tests/unit/alignment/read_cases.h"

namespace koru::alignment::test {
namespace {

// The text must come in with bare LF: a CR already there is copied, so "a\r\nb" with the end
// "\r\n" would become "a\r\r\nb".
std::string withLineEnds(std::string text, std::string_view end) {
  std::string out;
  for (const char c : text)
    if (c == '\n')
      out.append(end);
    else
      out.push_back(c);
  return out;
}

// Old Mac files end each line with a lone CR, DOS files with CR LF: every reader reads them as it
// reads the same file with LF.
TEST(LineEnds, ALoneCarriageReturnEndsALineInEveryFormat) {
  const std::vector<ReadCase> cases = {
      {"FASTA",
       ">seqA first\nACGT\nAC\n>seqB\nGGTT\nGG\n",
       {{"seqA first", "ACGTAC"}, {"seqB", "GGTTGG"}}},
      {"Clustal",
       "CLUSTAL W\n\nseqA ACGT\nseqB AC-T\n     ** *\n\nseqA GG\nseqB GA\n",
       {{"seqA", "ACGTGG"}, {"seqB", "AC-TGA"}}},
      {"PHYLIP",
       "2 6\nseqA      ACG\nseqB      ACC\nTTT\nGGG\n",
       {{"seqA", "ACGTTT"}, {"seqB", "ACCGGG"}}},
      {"Stockholm",
       "# STOCKHOLM 1.0\n#=GF ID x\nseqA AC.T\nseqB ACGT\n//\n",
       {{"seqA", "AC-T"}, {"seqB", "ACGT"}}},
      {"NEXUS, interleaved by lines",
       "#NEXUS\nBEGIN DATA;\nDIMENSIONS NTAX=2 NCHAR=6;\nFORMAT INTERLEAVE;\nMATRIX\n"
       "seqA ACG\nseqB ACC\n\nseqA TTT\nseqB GGG\n;\nEND;\n",
       {{"seqA", "ACGTTT"}, {"seqB", "ACCGGG"}}},
      {"MSF",
       "PileUp\n\n MSF: 4  Type: N  Check: 1 ..\n\n Name: seqA Len: 4\n Name: seqB Len: 4\n\n//\n\n"
       "seqA AC~T\nseqB ACGT\n",
       {{"seqA", "AC-T"}, {"seqB", "ACGT"}}},
      {"PIR",
       ">P1;seqA\ntitle\nMKV\nLL*\n>P1;seqB\ntitle\nMKV-LL*\n",
       {{"seqA", "MKVLL"}, {"seqB", "MKV-LL"}}},
  };
  for (const std::string_view end : {"\n", "\r", "\r\n"}) {
    std::vector<ReadCase> ended;
    for (const ReadCase& c : cases)
      ended.push_back({c.what, withLineEnds(c.text, end), c.expected});
    SCOPED_TRACE(end == "\r" ? "CR" : end == "\n" ? "LF" : "CR LF");
    for (const ReadCase& c : ended) {
      // No format is passed, so finding the format has to cope with these line ends as well as the
      // reader.
      const ReadResult result = readAlignment(c.text);
      EXPECT_TRUE(result.ok) << c.what << ": " << result.error;
      EXPECT_EQ(namedResidues(result), c.expected) << c.what;
    }
  }
}

TEST(LineEnds, LinesAreCountedAtEachEnd) {
  const ReadResult result = readAlignment("CLUSTAL\r\rseqA AC\rseqA\r", Format::Clustal);
  EXPECT_EQ(result.error, "line 4: a name without residues");
}

}  // namespace
}  // namespace koru::alignment::test
