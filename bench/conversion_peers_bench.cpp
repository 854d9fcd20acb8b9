// koruconv beside the converters other people use, each run as a whole process on the same FASTA
// file and writing Clustal: HMMER's easel esl-reformat, EMBOSS seqret and Biopython's
// AlignIO.convert. A full workspace (21 sequences of 18,000 residues) and an alignment far beyond
// it (1,000 of 30,000). Each figure is the spread of several runs: min, median and max; the time
// reported is the median. A peer that is not installed is skipped. And koruconv writing beside
// 100,000 other files against an empty folder.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/aligned_dna.h"
#include "bench/pty_program.h"
#include "tests/support/temp_dir.h"

extern char** environ;

namespace koru::bench {
namespace {

constexpr int Runs = 7;

// Where Debian puts easel's programs: on PATH from the hmmer package, or among infernal's
// examples.
constexpr const char* EslReformatPlaces[] = {
    "/usr/bin/esl-reformat",
    "/usr/lib/x86_64-linux-gnu/infernal/examples/easel/miniapps/esl-reformat"};

std::string eslReformat() {
  for (const char* place : EslReformatPlaces)
    if (access(place, X_OK) == 0) return place;
  return {};
}

// Runs the command with its output thrown away; its wall time, or a negative one when it failed.
double runSeconds(const std::vector<std::string>& command) {
  std::vector<char*> words;
  for (const auto& word : command) words.push_back(const_cast<char*>(word.c_str()));
  words.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t child = -1;
  const int spawned = posix_spawn(&child, words[0], &actions, nullptr, words.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  if (spawned != 0 || waitpid(child, &status, 0) != child) return -1;
  const std::chrono::duration<double> time = std::chrono::steady_clock::now() - start;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? time.count() : -1;
}

enum class Peer { Koruconv, EslReformat, Seqret, Biopython };

// The command that converts `in` to Clustal in `out`; empty when the program is missing.
std::vector<std::string> commandOf(Peer peer, const std::string& in, const std::string& out) {
  switch (peer) {
    case Peer::Koruconv: {
      const std::string koruconv = programBesideThisOne("koruconv");
      if (access(koruconv.c_str(), X_OK) != 0) return {};
      return {koruconv, in, out, "--to", "clustal"};
    }
    case Peer::EslReformat: {
      const std::string program = eslReformat();
      if (program.empty()) return {};
      return {program, "-o", out, "clustal", in};
    }
    case Peer::Seqret:
      if (access("/usr/bin/seqret", X_OK) != 0) return {};
      return {"/usr/bin/seqret", "-auto", "-sequence", "fasta::" + in, "-outseq", "aln::" + out};
    case Peer::Biopython:
      if (runSeconds({"/usr/bin/python3", "-c", "import Bio"}) < 0) return {};
      return {"/usr/bin/python3", "-c",
              "import sys\nfrom Bio import AlignIO\n"
              "AlignIO.convert(sys.argv[1], 'fasta', sys.argv[2], 'clustal')",
              in, out};
  }
  return {};
}

// Runs `command` Runs times as the benchmark's one iteration: the median is its time, and the min,
// median and max its counters.
void timeRuns(benchmark::State& state, const std::vector<std::string>& command) {
  for (auto _ : state) {
    std::vector<double> times;
    for (int run = 0; run < Runs; ++run) {
      const double seconds = runSeconds(command);
      if (seconds < 0) {
        state.SkipWithError("the conversion failed");
        return;
      }
      times.push_back(seconds);
    }
    std::sort(times.begin(), times.end());
    state.SetIterationTime(times[times.size() / 2]);
    state.counters["min_ms"] = times.front() * 1e3;
    state.counters["median_ms"] = times[times.size() / 2] * 1e3;
    state.counters["max_ms"] = times.back() * 1e3;
  }
}

void BM_FastaToClustal(benchmark::State& state, Peer peer, int count, int length) {
  const test::TempDir dir;
  const std::string in = dir.path("in.fasta");
  writeFasta(in, alignedDna(count, length));
  const std::vector<std::string> command = commandOf(peer, in, dir.path("out.aln"));
  if (command.empty()) {
    state.SkipWithError("not installed");
    return;
  }
  timeRuns(state, command);
}

// koruconv writing into a folder of state.range(0) other files: what a dead writer left beside
// the target is looked for by its names, so the folder's size costs nothing.
void BM_KoruconvIntoAFolderOf(benchmark::State& state) {
  const test::TempDir dir;
  const std::string in = dir.path("in.fasta");
  writeFasta(in, alignedDna(21, 1000));
  const std::filesystem::path folder = dir.path("out");
  std::filesystem::create_directory(folder);
  for (int64_t n = 0; n < state.range(0); ++n)
    std::ofstream(folder / ("other-" + std::to_string(n) + ".aln"));
  const std::vector<std::string> command = commandOf(Peer::Koruconv, in, folder / "out.aln");
  if (command.empty()) {
    state.SkipWithError("not built");
    return;
  }
  timeRuns(state, command);
}
BENCHMARK(BM_KoruconvIntoAFolderOf)
    ->Arg(0)
    ->Arg(100000)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

#define KORU_CONVERSION_PEER(program, peer, name, count, length)                    \
  BENCHMARK_CAPTURE(BM_FastaToClustal, program##_##name, Peer::peer, count, length) \
      ->UseManualTime()                                                             \
      ->Iterations(1)                                                               \
      ->Unit(benchmark::kMillisecond)

#define KORU_CONVERSION_PEERS(name, count, length)                      \
  KORU_CONVERSION_PEER(koruconv, Koruconv, name, count, length);        \
  KORU_CONVERSION_PEER(esl_reformat, EslReformat, name, count, length); \
  KORU_CONVERSION_PEER(seqret, Seqret, name, count, length);            \
  KORU_CONVERSION_PEER(biopython, Biopython, name, count, length)

KORU_CONVERSION_PEERS(21x18000, 21, 18000);
KORU_CONVERSION_PEERS(1000x30000, 1000, 30000);

}  // namespace
}  // namespace koru::bench
