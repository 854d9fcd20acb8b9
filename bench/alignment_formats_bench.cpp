// Importing and writing a full workspace, 21 sequences of 18,000 residues, in every alignment
// format: from the file's bytes to workspace sequences, and back.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "alignment/alignment.h"
#include "alignment/sequence_records.h"

namespace {

using namespace koru;
using alignment::Format;

// DNA with a gap run every 97 residues, as aligned sequences have.
std::vector<SequenceRecord> fullWorkspace() {
  std::vector<SequenceRecord> sequences;
  // The fixed seed makes the same workspace in every run, so timings can be compared. It is not
  // reset between sequences, so they differ from one another.
  uint32_t seed = 12345;
  for (int s = 1; s <= MaxSequences; ++s) {
    alignment::Record record;
    record.name = "sequence number " + std::to_string(s);
    for (int p = 0; p < MaxLength; ++p) {
      seed = seed * 1103515245u + 12345u;
      // Gaps fall on positions 0 to 2, 97 to 99 and so on. The base comes from bits 16 and 17
      // because the lowest bits of such a generator repeat after a few steps.
      record.residues.push_back(p % 97 < 3 ? alignment::Gap : "ACGT"[(seed >> 16) & 3]);
    }
    sequences.push_back(alignment::importRecord(record));
  }
  return sequences;
}

// Converting the workspace sequences to records is part of what the write benchmark times; the
// import benchmark calls this once, before its loop.
std::string written(Format format, const std::vector<SequenceRecord>& sequences) {
  std::vector<alignment::Record> records;
  records.reserve(sequences.size());
  for (const auto& sequence : sequences) records.push_back(alignment::exportRecord(sequence));
  return alignment::writeAlignment(format, records).bytes;
}

void BM_WriteAlignment(benchmark::State& state, Format format) {
  const std::vector<SequenceRecord> sequences = fullWorkspace();
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = written(format, sequences);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  // Each round writes the same text, so the last size times the rounds is the total.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void BM_ImportAlignment(benchmark::State& state, Format format) {
  const std::string text = written(format, fullWorkspace());
  for (auto _ : state) {
    const alignment::ReadResult result = alignment::readAlignment(text);
    // The count is checked as well as the flag, so a file read only in part does not pass as a
    // fast import.
    if (!result.ok || result.records.size() != MaxSequences) state.SkipWithError("not read");
    std::vector<SequenceRecord> sequences;
    sequences.reserve(result.records.size());
    for (const auto& record : result.records) sequences.push_back(alignment::importRecord(record));
    // Keeps the imported sequences from being optimized away as unused.
    benchmark::DoNotOptimize(sequences.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// The argument serves as both the run's label and the enumerator: Fasta gives a run named fasta's
// way, with Format::Fasta. The last line has no semicolon; the use supplies it.
#define KORU_ALIGNMENT_BENCHMARKS(format)                                                      \
  BENCHMARK_CAPTURE(BM_WriteAlignment, format, Format::format)->Unit(benchmark::kMillisecond); \
  BENCHMARK_CAPTURE(BM_ImportAlignment, format, Format::format)->Unit(benchmark::kMillisecond)

KORU_ALIGNMENT_BENCHMARKS(Fasta);
KORU_ALIGNMENT_BENCHMARKS(Clustal);
KORU_ALIGNMENT_BENCHMARKS(Phylip);
KORU_ALIGNMENT_BENCHMARKS(Stockholm);
KORU_ALIGNMENT_BENCHMARKS(Nexus);
KORU_ALIGNMENT_BENCHMARKS(Msf);

}  // namespace
