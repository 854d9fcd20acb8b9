// INPUT of an alignment of 21 sequences of 18,000 residues, and WRITE ALIGNMENT of such a
// workspace, as the user gives the commands: the keys, the file, and the screen laid out anew. And
// `koru e FILE` on 1,000 sequences of 30,000 in a session whose limits hold them; with option w,
// WRITE ALIGNMENT of 1,000 sequences of 30,000 residues as Clustal, the alignment that
// conversion_peers_bench converts as a whole process (koruconv beside its peers).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "alignment/alignment.h"
#include "bench/bench_workspace.h"
#include "tests/support/session.h"
#include "tests/support/temp_dir.h"

namespace {

using koru::alignment::Format;

// Every seventh residue is a gap, starting at index 3, so the text begins ACG-ACGT. It is built
// once, before main runs, and shared by the benchmarks below.
const std::string FullResidues = [] {
  std::string residues;
  for (int i = 0; i < koru::MaxLength; ++i) residues += (i % 7 == 3) ? '-' : "ACGT"[i % 4];
  return residues;
}();

std::string writeFullAlignment(const koru::test::TempDir& directory, Format format,
                               const std::string& extension) {
  std::vector<koru::alignment::Record> records;
  for (int i = 1; i <= koru::MaxSequences; ++i)
    records.push_back({"sequence_" + std::to_string(i), FullResidues, FullResidues.size()});
  const std::string path = directory.path("full" + extension);
  std::ofstream(path, std::ios::binary) << koru::alignment::writeAlignment(format, records).bytes;
  return path;
}

void BM_InputAlignmentCommand(benchmark::State& state, Format format, const char* extension) {
  const koru::test::TempDir directory("koru-bench");
  const std::string path = writeFullAlignment(directory, format, extension);
  koru::test::EditorSession session;
  koru::SequenceTable& table = session.editor.table;
  for (auto _ : state) {
    session.press({koru::test::AltI, path, koru::test::Enter});
    state.PauseTiming();
    if (table.count != koru::MaxSequences || table[1].length != koru::MaxLength + 1)
      state.SkipWithError("the file was not read");
    for (int slot = 2; slot <= koru::MaxSequences; ++slot) table.slots[slot].reset();
    table.count = 1;
    table[1] = koru::SequenceRecord();  // one empty sequence again
    state.ResumeTiming();
  }
}
BENCHMARK_CAPTURE(BM_InputAlignmentCommand, fasta, Format::Fasta, ".fasta")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_InputAlignmentCommand, clustal, Format::Clustal, ".aln")
    ->Unit(benchmark::kMillisecond);

void BM_WriteAlignmentCommand(benchmark::State& state, const char* extension) {
  const koru::test::TempDir directory("koru-bench");
  const std::string path = directory.path(std::string("full") + extension);
  koru::test::EditorSession session;
  koru::bench::fillWorkspace(session, FullResidues);
  session.editor.alignmentFile = path;  // offered: RET writes it
  for (auto _ : state) session.press({koru::test::Keys::extended(45), koru::test::Enter});
  if (!std::filesystem::exists(path)) state.SkipWithError("nothing was written");
}
BENCHMARK_CAPTURE(BM_WriteAlignmentCommand, fasta, ".fasta")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WriteAlignmentCommand, clustal, ".aln")->Unit(benchmark::kMillisecond);

// From the start to the first screen: the file read, its records imported and the screen drawn.
// peak_rss_mb is the most this process has held at once, the benchmarks before this one included
// (run it alone to read the start's own), and before_rss_mb what it held before the first start.
void BM_StartWithLargeAlignment(benchmark::State& state) {
  const koru::test::TempDir directory("koru-bench");
  const std::string path = directory.path("large.fasta");
  koru::bench::writeFasta(path, koru::bench::alignedDna(1000, 30000));
  constexpr koru::WorkspaceLimits Large{.sequences = 1000000, .length = 100000000};
  long pages = 0;
  std::ifstream("/proc/self/statm") >> pages >> pages;  // its size, then what is resident
  state.counters["before_rss_mb"] = static_cast<double>(pages * sysconf(_SC_PAGESIZE)) / 1048576.0;
  for (auto _ : state) {
    auto session = std::make_unique<koru::test::EditorSession>(std::vector<std::string>{"e", path},
                                                               true, Large);
    state.PauseTiming();
    const bool whole =
        session->editor.table.count == 1000 && session->editor.table[1000].length == 30001;
    session.reset();
    if (!whole) {
      state.SkipWithError("the file was not read whole");
      break;
    }
    state.ResumeTiming();
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_StartWithLargeAlignment)->Iterations(1)->Unit(benchmark::kMillisecond);
// The name without an extension, so the format is asked for; the second time the name is the one
// offered, and the file is written over without a question.
void BM_WriteAlignmentWholeTerminal(benchmark::State& state) {
  const koru::test::TempDir directory("koru-bench");
  const std::string path = directory.path("whole");
  koru::test::EditorSession session({"ew"});
  koru::bench::loadAlignment(session, koru::bench::alignedDna(1000, 30000));
  for (auto _ : state)
    session.press({koru::test::Keys::extended(45), path, koru::test::Enter, "C"});
  const std::string written = koru::test::fileBytes(path);
  if (!written.starts_with("CLUSTAL")) state.SkipWithError("no Clustal file was written");
  state.counters["file_MB"] = static_cast<double>(written.size()) / 1e6;
  state.counters["MB_written"] = benchmark::Counter(static_cast<double>(written.size()) / 1e6,
                                                    benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_WriteAlignmentWholeTerminal)->Unit(benchmark::kMillisecond);

}  // namespace
