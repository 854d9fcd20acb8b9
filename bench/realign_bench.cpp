// REALIGN of a full workspace (21 sequences of 18,000 residues) and of one far beyond it (1,000
// of 30,000), as the user gives the command: KORU's own cost around the aligner (writing its
// input, reading and checking its output, placing the rows, redrawing), with an aligner that
// costs next to nothing (cp of its input, which is aligned already: the sequences differ only by
// substitutions), beside MAFFT's own time on the same FASTA file, run once by hand.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>

#include "editor/screen.h"
#include "tests/support/session.h"
#include "tests/support/temp_dir.h"

namespace koru::bench {
namespace {

// `count` sequences of `length` residues: one random sequence, and each a copy of it with one
// residue in twenty changed.
std::vector<std::string> relatedSequences(int count, int length) {
  std::mt19937 random(7);
  std::string first(static_cast<std::size_t>(length), 'A');
  for (char& c : first) c = "ACGT"[random() % 4];
  std::vector<std::string> sequences;
  for (int i = 0; i < count; ++i) {
    std::string sequence = first;
    for (char& c : sequence)
      if (random() % 20 == 0) c = "ACGT"[random() % 4];
    sequences.push_back(sequence);
  }
  return sequences;
}

void holdSequences(test::EditorSession& session, const std::vector<std::string>& sequences) {
  Editor& editor = session.editor;
  for (std::size_t i = 0; i < sequences.size(); ++i) {
    const int slot = static_cast<int>(i) + 1;
    if (slot > editor.table.count) {
      editor.table.slots[static_cast<std::size_t>(slot)] = std::make_unique<SequenceRecord>();
      editor.table.count = slot;
    }
    SequenceRecord& record = editor.table[slot];
    setLength(record, static_cast<int>(sequences[i].size()) + 1);
    std::copy(sequences[i].begin(), sequences[i].end(), record.residues.begin() + 1);
  }
  redrawAll(editor, RedrawMode::Reset);
}

void BM_RealignAroundTheAligner(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const int length = static_cast<int>(state.range(1));
  setenv("KORU_ALIGNER", "cp {in} {out}", 1);
  test::EditorSession session({"e"}, true, WorkspaceLimits{std::max(count, MaxSequences), length});
  holdSequences(session, relatedSequences(count, length));
  for (auto _ : state) {
    session.press({test::Keys::byte(18), "W"});
    if (session.editor.state.messageText.find("realigned") == std::string::npos)
      state.SkipWithError(session.editor.state.messageText.c_str());
  }
  unsetenv("KORU_ALIGNER");
}
BENCHMARK(BM_RealignAroundTheAligner)
    ->Args({MaxSequences, MaxLength})
    ->Args({1000, 30000})
    ->Unit(benchmark::kMillisecond);

// MAFFT's own time on the FASTA file KORU gives it, once.
void BM_MafftOnTheSameFile(benchmark::State& state) {
  const test::TempDir directory("koru-bench");
  std::string fasta;
  int index = 0;
  for (const std::string& sequence :
       relatedSequences(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)))) {
    fasta += ">s" + std::to_string(++index) + "\n";
    for (std::size_t i = 0; i < sequence.size(); i += 60) fasta += sequence.substr(i, 60) + "\n";
  }
  const std::string command = "mafft --auto --quiet " + directory.write("in.fa", fasta) + " > " +
                              directory.path("out.fa") + " 2>/dev/null";
  for (auto _ : state)
    if (std::system(command.c_str()) != 0) state.SkipWithError("mafft failed");
}
BENCHMARK(BM_MafftOnTheSameFile)
    ->Args({MaxSequences, MaxLength})
    ->Args({1000, 30000})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace koru::bench
