// The sequence database at the size users reach: 100,000 sequences of 1,000 residues.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>

#include "database/database_packing.h"
#include "database/index_line.h"
#include "database/residue_packing.h"
#include "tests/support/session.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace koru;
namespace fs = std::filesystem;

constexpr int Sequences = 100000;
constexpr int Residues = 1000;

std::string sequenceName(int i) {
  return "SEQ" + std::to_string(i);
}

// Writes the database `base`: DNA with one N each, packed. Every sequence i with i % 100 < 31 is
// written as a deleted entry when `deletedShare` is set (31% of the residues).
void writeDatabase(const std::string& base, bool deletedShare) {
  std::ofstream index(base + ".sin", std::ios::binary);
  std::ofstream data(base + ".sqn", std::ios::binary);
  std::string residues(Residues, 'A');
  uint64_t offset = 0;
  uint32_t seed = 12345;
  for (int i = 1; i <= Sequences; ++i) {
    for (char& r : residues) {
      seed = seed * 1103515245u + 12345u;
      r = "ACGT"[(seed >> 16) & 3];
    }
    residues[500] = 'N';
    const PackedResidues packed =
        packResidues({reinterpret_cast<const uint8_t*>(residues.data()), residues.size()}, 'D');
    std::string line = formatEntryLine(sequenceName(i), offset, Residues, 'D');
    if (deletedShare && i % 100 < 31) line[0] = '0';
    index << line << "\r\n" << formatExceptionLine(packed.exceptions[0]) << "\r\n";
    data.write(reinterpret_cast<const char*>(packed.bytes.data()),
               static_cast<std::streamsize>(packed.bytes.size()));
    offset += packed.bytes.size();
  }
}

// The databases, made once in a directory of their own.
struct BenchDatabases {
  test::TempDir made{"koru-bench-db"};
  fs::path directory{made.directory()};
  std::string full = made.path("full");  // nothing deleted
  // 31% of the residues deleted: the template of every pack
  std::string deleted = made.path("deleted");
  BenchDatabases() {
    writeDatabase(full, false);
    writeDatabase(deleted, true);
  }
};

const BenchDatabases& databases() {
  static const BenchDatabases made;
  return made;
}

void copyDatabase(const std::string& from, const std::string& to) {
  for (const char* extension : {".sin", ".sqn"})
    fs::copy_file(from + extension, to + extension, fs::copy_options::overwrite_existing);
}

// Ctrl-F9 and the name of the last sequence: the index is read to its end.
void BM_GetLastSequence(benchmark::State& state) {
  const std::string base = databases().full;
  test::EditorSession session;
  session.press({test::CtrlF9, base, test::Enter, "", test::Enter});  // names the database
  const std::string last = sequenceName(Sequences);
  for (auto _ : state) {
    session.press({test::CtrlF9, test::Enter, last, test::Enter});
    state.PauseTiming();
    if (session.editor.table[1].length != Residues + 1)
      state.SkipWithError("the sequence was not fetched");
    session.editor.table[1] = SequenceRecord();  // one empty sequence again
    state.ResumeTiming();
  }
}
BENCHMARK(BM_GetLastSequence)->Unit(benchmark::kMillisecond);

// Ctrl-F10 of one more sequence of 1,000 residues: the index is read for its totals and the name.
// Its peer is the GET of the last sequence, which reads the whole index too: each PUT is paired
// with a GET, timed apart, and "PUT/GET" tells how many GETs a PUT takes.
void BM_PutOneMoreSequence(benchmark::State& state) {
  const std::string base = (databases().directory / "put").string();
  copyDatabase(databases().full, base);
  test::EditorSession session;
  session.setResidues(1, std::string(Residues, 'G'));
  session.sequence(1).name = "NEW0";
  session.press({test::CtrlF10, base, test::Enter});
  test::EditorSession getSession;
  getSession.press({test::CtrlF9, base, test::Enter, "", test::Enter});
  const std::string last = sequenceName(Sequences);
  std::chrono::duration<double> putTime{0};
  std::chrono::duration<double> getTime{0};
  int stored = 0;
  for (auto _ : state) {
    state.PauseTiming();
    session.sequence(1).name = "NEW" + std::to_string(++stored);
    const auto getStart = std::chrono::steady_clock::now();
    getSession.press({test::CtrlF9, test::Enter, last, test::Enter});
    const auto putStart = std::chrono::steady_clock::now();
    getTime += putStart - getStart;
    if (getSession.editor.table[1].length != Residues + 1)
      state.SkipWithError("the sequence was not fetched");
    getSession.editor.table[1] = SequenceRecord();
    state.ResumeTiming();
    session.press({test::CtrlF10, test::Enter});
    putTime += std::chrono::steady_clock::now() - putStart;
  }
  if (fs::file_size(base + ".sqn") != (Sequences + stored + 1) * uint64_t{Residues / 4})
    state.SkipWithError("the sequences were not stored");
  state.counters["GET_ms"] = getTime.count() * 1000 / stored;
  state.counters["PUT/GET"] = putTime.count() / getTime.count();
}
BENCHMARK(BM_PutOneMoreSequence)->Unit(benchmark::kMillisecond);

// What a pack is measured against: a copy of the data file of the database packed below. Both
// start from files at rest (written out to disk), as a database that is packed usually is.
void BM_CopyDataFileOfPackedDatabase(benchmark::State& state) {
  const std::string from = databases().deleted + ".sqn";
  const std::string to = (databases().directory / "copy.sqn").string();
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove(to);
    sync();
    state.ResumeTiming();
    fs::copy_file(from, to);
  }
}
BENCHMARK(BM_CopyDataFileOfPackedDatabase)->Unit(benchmark::kMillisecond);

// The same copy made over an existing copy at rest: replacing a file includes giving back the
// old one, which a pack must do too (it replaces the data file). With `flush`, the copy is flushed
// to the disk as a pack flushes its new files: the peer of a pack that a crash cannot break.
void copyDataFileOverAnOldCopy(benchmark::State& state, bool flush) {
  const std::string from = databases().deleted + ".sqn";
  const std::string to = (databases().directory / "copy.sqn").string();
  for (auto _ : state) {
    state.PauseTiming();
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    sync();
    state.ResumeTiming();
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    if (!flush) continue;
    const int fd = ::open(to.c_str(), O_RDONLY);
    if (fd < 0 || ::fsync(fd) != 0) state.SkipWithError("the copy could not be flushed");
    ::close(fd);
  }
}

void BM_CopyDataFileOverAnOldCopy(benchmark::State& state) {
  copyDataFileOverAnOldCopy(state, false);
}
BENCHMARK(BM_CopyDataFileOverAnOldCopy)->Unit(benchmark::kMillisecond);

void BM_CopyDataFileOverAnOldCopyAndFlushIt(benchmark::State& state) {
  copyDataFileOverAnOldCopy(state, true);
}
BENCHMARK(BM_CopyDataFileOverAnOldCopyAndFlushIt)->Unit(benchmark::kMillisecond);

// Packing the database whose deleted entries hold 31% of its residues: compare with the copy
// above, run just before. (A copy timed between packs came out slower than one timed alone,
// which made the pack look better than it is.)
void BM_PackDatabaseWith31PercentDeleted(benchmark::State& state) {
  const std::string base = (databases().directory / "pack").string();
  const DatabasePaths paths{base + ".sqn", base + ".sin"};
  for (auto _ : state) {
    state.PauseTiming();
    copyDatabase(databases().deleted, base);
    sync();
    state.ResumeTiming();
    if (packDatabaseFiles(paths) != PackOutcome::Packed) state.SkipWithError("the pack failed");
  }
}
BENCHMARK(BM_PackDatabaseWith31PercentDeleted)->Unit(benchmark::kMillisecond);

}  // namespace
