// F1 spacing and F4 translation on a full workspace: 21 sequences, each key through the key loop,
// drawing into the console grid included. The argument is the number of residues per sequence.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_workspace.h"
#include "editor/cursor.h"
#include "tests/support/session.h"

namespace {

using koru::test::EditorSession;

std::string bases(int count) {
  std::string residues;
  for (int i = 0; i < count; ++i) residues += "ACGT"[(i * 7 + i / 5) % 4];
  return residues;
}

void fillWorkspace(EditorSession& session, int residues) {
  koru::bench::fillWorkspace(session, bases(residues));
}

using koru::bench::cursorTo;

// F1 from position 1 of the last sequence; the sequence is put back between the runs.
void spaceFromPositionOne(benchmark::State& state) {
  EditorSession session;
  fillWorkspace(session, static_cast<int>(state.range(0)));
  cursorTo(session, koru::MaxSequences, 1);
  const koru::SequenceRecord original = session.sequence(koru::MaxSequences);
  for (auto _ : state) {
    session.press({koru::test::F1});
    state.PauseTiming();
    session.sequence(koru::MaxSequences) = original;
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}

// Up to 13,500 residues, which the blanks bring to the length limit.
void BM_SpacingFromPositionOne(benchmark::State& state) {
  spaceFromPositionOne(state);
}
BENCHMARK(BM_SpacingFromPositionOne)
    ->Arg(2250)
    ->Arg(4500)
    ->Arg(9000)
    ->Arg(13500)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

// Sequences at the length limit: the blanks are squeezed out and the region scanned, no room
// is left for a group blank.
void BM_SpacingAtTheLengthLimit(benchmark::State& state) {
  spaceFromPositionOne(state);
}
BENCHMARK(BM_SpacingAtTheLengthLimit)->Arg(koru::MaxLength - 1)->Unit(benchmark::kMicrosecond);

// F4 on the P line in slot 21 with the whole N sequence of slot 20 as its template.
void BM_TranslationOfAFullTemplate(benchmark::State& state) {
  EditorSession session;
  fillWorkspace(session, static_cast<int>(state.range(0)));
  session.sequence(koru::MaxSequences).type = 'P';
  cursorTo(session, koru::MaxSequences, 1);
  for (auto _ : state) session.press({koru::test::F4});
  if (session.sequence(koru::MaxSequences).residues[2] != 'M')  // ATG first
    state.SkipWithError("nothing was translated");
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TranslationOfAFullTemplate)
    ->Arg(2250)
    ->Arg(4500)
    ->Arg(9000)
    ->Arg(koru::MaxLength - 1)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
