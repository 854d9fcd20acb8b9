// Block marking, FIND and MATCH on a full workspace: 21 sequences, each key through the key loop,
// drawing into the console grid included. The argument is the number of residues per sequence.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "bench/bench_workspace.h"
#include "editor/cursor.h"
#include "editor/screen.h"
#include "tests/support/session.h"

namespace {

using koru::test::EditorSession;

std::string bases(int count) {
  std::string residues;
  for (int i = 0; i < count; ++i) residues += "ACGT"[i % 4];  // never three T in a row
  return residues;
}

void fillWorkspace(EditorSession& session, int residues) {
  koru::bench::fillWorkspace(session, bases(residues));
}

using koru::bench::cursorTo;

// From an eighth of the longest sequence to the longest, to show the growth with the length.
void overSequenceLengths(benchmark::internal::Benchmark* run) {
  for (int residues : {2250, 4500, 9000, 13500, koru::MaxLength}) run->Arg(residues);
  run->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);
}

// F7 at position 1 of sequence 1, PgDn page after page to the end of the sequence, then C.
void BM_BlockMarkedWithPgDnAndCopied(benchmark::State& state) {
  const int residues = static_cast<int>(state.range(0));
  EditorSession session;
  fillWorkspace(session, residues);
  const int pages = residues / 60 + 1;
  for (auto _ : state) {
    state.PauseTiming();
    session.editor.block.copyToMode = false;
    cursorTo(session, 1, 1);
    session.keyboard.pushText(koru::test::F7.bytes);
    for (int i = 0; i < pages; ++i) session.keyboard.pushText(koru::test::PgDn.bytes);
    session.keyboard.pushText("C");
    state.ResumeTiming();
    session.press({});
  }
  // A 21-sequence screen shows positions up to 18,000, so the block stops one short of that.
  if (session.editor.block.blockLength < std::min(residues, koru::MaxLength - 1))
    state.SkipWithError("the block does not reach the end");
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_BlockMarkedWithPgDnAndCopied)->Apply(overSequenceLengths);

// F8 for a text the last sequence does not hold, from position 1; the message wait included.
void BM_FindOfATextNotThere(benchmark::State& state) {
  EditorSession session;
  fillWorkspace(session, static_cast<int>(state.range(0)));
  cursorTo(session, koru::MaxSequences, 1);
  for (auto _ : state) session.press({koru::test::F8, "TTT", koru::test::Enter});
  if (session.editor.state.currentPosition != 1) state.SkipWithError("the text was found");
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FindOfATextNotThere)->Apply(overSequenceLengths);

// F6 on sequence 21 with the match line of slot 20 re-used, then Home to end the score's wait.
void BM_MatchOfTheLastSequence(benchmark::State& state) {
  EditorSession session;
  fillWorkspace(session, static_cast<int>(state.range(0)));
  session.sequence(koru::MaxSequences - 1).type = 'A';
  cursorTo(session, koru::MaxSequences, 1);
  for (auto _ : state) session.press({koru::test::F6, koru::test::Home});
  if (session.sequence(koru::MaxSequences - 1).residues[1] != '|')
    state.SkipWithError("nothing was matched");
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MatchOfTheLastSequence)->Apply(overSequenceLengths);

}  // namespace
