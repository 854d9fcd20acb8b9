// Printing a full workspace to a file: 21 sequences of 18,000 residues, about half a megabyte of
// print-out in lines of 60, the file written beside the old one and renamed into place.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "print/print_run_command.h"
#include "tests/integration/print/scratch_directory.h"
#include "tests/support/session.h"

namespace {

using koru::test::EditorSession;

void fillWorkspace(EditorSession& session) {
  std::string residues;
  for (int i = 0; i < koru::MaxLength; ++i) residues += "ACGT-acgtN"[i % 10];
  for (int slot = koru::MaxSequences; slot >= 1; --slot) {
    session.setResidues(slot, residues);
    session.sequence(slot).name = "sequence " + std::to_string(slot);
  }
}

void BM_PrintOutToFile(benchmark::State& state) {
  EditorSession session;
  fillWorkspace(session);
  koru::test::ScratchDirectory dir;
  printSettings(session.editor).destination = dir.path("workspace.prn");
  for (auto _ : state) {
    if (!koru::printOut(session.editor)) state.SkipWithError("the print-out failed");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(
                                                   dir.path("workspace.prn"))));
}
BENCHMARK(BM_PrintOutToFile)->Unit(benchmark::kMillisecond);

}  // namespace
