// INPUT of a text file of 18,000 residues in lines of 60, as OUTPUT writes them.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

#include "files/alignment_import.h"
#include "files/text_input.h"
#include "tests/support/session.h"
#include "tests/support/temp_dir.h"

namespace {

std::string writeSequenceFile(const koru::test::TempDir& directory) {
  const std::string path = directory.path("sequence.txt");
  std::ofstream file(path, std::ios::binary);
  for (int line = 0; line < 300; ++line) {
    for (int i = 0; i < 60; ++i) file << "ACGT"[(line + i) % 4];
    file << "\r\n";
  }
  return path;
}

// Reading the file into a record.
void BM_ReadTextSequence(benchmark::State& state) {
  const koru::test::TempDir directory("koru-bench");
  const std::string path = writeSequenceFile(directory);
  koru::SequenceRecord record;
  std::string bytes;
  for (auto _ : state) {
    int descriptor = -1;
    koru::openRegularFile(path, descriptor);
    koru::readImportFile(descriptor, bytes);
    koru::readTextSequence(bytes, koru::MaxLength, record);
    benchmark::DoNotOptimize(record.length);
  }
}
BENCHMARK(BM_ReadTextSequence)->Unit(benchmark::kMicrosecond);

// The whole command as the user gives it: Alt-I, the name, RET, and the screen laid out anew.
void BM_InputCommand(benchmark::State& state) {
  const koru::test::TempDir directory("koru-bench");
  const std::string path = writeSequenceFile(directory);
  koru::test::EditorSession session;
  for (auto _ : state) {
    session.press({koru::test::AltI, path, koru::test::Enter});
    state.PauseTiming();
    if (session.editor.table[1].length != 18001) state.SkipWithError("the file was not read");
    session.editor.table[1] = koru::SequenceRecord();  // one empty sequence again
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InputCommand)->Unit(benchmark::kMicrosecond);

}  // namespace
