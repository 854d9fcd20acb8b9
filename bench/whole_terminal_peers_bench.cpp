// Option w on a pseudo-terminal with an alignment of 1,000 sequences of 30,000 residues (a FASTA
// file of 30 MB), each figure beside its peer in the same run:
//   - the time from the start of the program to the last byte of its first settled screen, at
//     80 x 25 and 200 x 50: `koru ew FILE` (the editing screen at once), `koru w FILE` (the banner,
//     a key, then the editing screen: the two times added), `koru e FILE` (which keeps 21 of
//     18,000) and vim showing the same file bare (-u NONE, no swap, no viminfo); the spread of
//     several runs;
//   - the resident memory of `koru ew FILE` with the alignment open, beside the residues' size and
//     the most it should take, 1.5 x the residues and 20 MB; vim's and `koru e FILE`'s beside it;
//   - the bytes sent for a line scroll (Down on the last sequence's last line) and for a scroll of
//     the window onto the sequences (Down at the last one it shows), beside a full repaint's
//     bytes (what the terminal is sent when its size is said to have changed).

#include <benchmark/benchmark.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/aligned_dna.h"
#include "bench/pty_program.h"
#include "bench/vim_peer.h"
#include "tests/support/temp_dir.h"

namespace koru::bench {
namespace {

using namespace std::chrono_literals;

constexpr int Sequences = 1000, Length = 30000;

// The keys as xterm sends them.
constexpr std::string_view Down = "\x1b[B", CtrlT = "\x14", CtrlL = "\x0c", Enter = "\r";

// What tells that a first screen has come; the rest of it follows within the quiet time, as one
// frame. The status line says the editing screen is there (it is the frame's first row, and on
// the screen at every size), the banner's last words that the banner is; for vim the file's line
// on its last text row.
constexpr std::string_view StatusLine = "Position", BannerEnd = "continue";

// The alignment's FASTA file, written once for every benchmark here.
struct AlignmentFile {
  test::TempDir directory;
  std::vector<std::string> lines;  // the file's lines, for what vim shows
  AlignmentFile() {
    writeFasta(directory.path("big.fasta"), alignedDna(Sequences, Length));
    lines.push_back(">" + sequenceName(1));
    const std::string first = alignedDna(1, Length).front();
    for (std::size_t p = 0; p < first.size(); p += 60) lines.push_back(first.substr(p, 60));
  }
  std::string folder() const { return directory.directory(); }
  // What vim shows last on a screen of `rows` rows: a line of 60 on each row but the last.
  const std::string& lastLineShown(int rows) const {
    return lines[static_cast<std::size_t>(rows) - 2];
  }
};

const AlignmentFile& alignmentFile() {
  static const AlignmentFile file;
  return file;
}

std::vector<std::string> koru(const char* letters) {
  return {programBesideThisOne("koru"), letters, "big.fasta"};
}

std::vector<std::string> bareVim() {
  return {"vim", "-u", "NONE", "-n", "-i", "NONE", "-N", "big.fasta"};
}

// Min, median and max of some runs, as counters named after the program.
void spread(benchmark::State& state, const std::string& name, std::vector<double> times) {
  std::sort(times.begin(), times.end());
  state.counters[name + "_min_ms"] = times.front();
  state.counters[name + "_ms"] = times[times.size() / 2];
  state.counters[name + "_max_ms"] = times.back();
}

void WholeTerminalOpenBesideVim(benchmark::State& state) {
  if (!peersPresent(state)) return;
  const AlignmentFile& file = alignmentFile();
  const TerminalSize size{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
  const std::string vimEnd = file.lastLineShown(size.rows);
  std::vector<double> wholeTimes, bannerTimes, keptTimes, vimTimes;
  std::size_t wholeBytes = 0;
  bool screensCame = true;
  const auto firstScreen = [&](const std::vector<std::string>& command, std::string_view end) {
    PtyProgram program(command, file.folder(), "xterm-256color", size);
    const PtyProgram::Reply reply = program.firstScreen(end);
    screensCame &= reply.textCame;
    return reply;
  };
  for (auto _ : state) {
    const PtyProgram::Reply whole = firstScreen(koru("ew"), StatusLine);
    wholeTimes.push_back(milliseconds(whole.settled));
    wholeBytes = whole.bytes;
    {
      PtyProgram banner(koru("w"), file.folder(), "xterm-256color", size);
      const PtyProgram::Reply shown = banner.firstScreen(BannerEnd);
      const PtyProgram::Reply opened = banner.sendUntil(Enter, StatusLine);
      screensCame &= shown.textCame && opened.textCame;
      bannerTimes.push_back(milliseconds(shown.settled + opened.settled));
    }
    keptTimes.push_back(milliseconds(firstScreen(koru("e"), StatusLine).settled));
    vimTimes.push_back(milliseconds(firstScreen(bareVim(), vimEnd).settled));
    state.SetIterationTime(wholeTimes.back() / 1e3);
  }
  if (!screensCame) state.SkipWithError("a first screen did not come");
  state.counters["koru_ew_bytes"] = static_cast<double>(wholeBytes);
  spread(state, "koru_ew", wholeTimes);
  spread(state, "koru_w", bannerTimes);
  spread(state, "koru_e", keptTimes);
  spread(state, "vim", vimTimes);
  state.counters["koru_ew_per_vim"] = state.counters["koru_ew_ms"] / state.counters["vim_ms"];
}
BENCHMARK(WholeTerminalOpenBesideVim)
    ->Args({80, 25})
    ->Args({200, 50})
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void WholeTerminalMemory(benchmark::State& state) {
  if (!peersPresent(state)) return;
  const AlignmentFile& file = alignmentFile();
  constexpr double MB = 1e6;
  const double residues = double{Sequences} * Length;
  for (auto _ : state) {
    PtyProgram whole(koru("ew"), file.folder());
    PtyProgram kept(koru("e"), file.folder());
    PtyProgram vim(bareVim(), file.folder());
    if (!whole.firstScreen(StatusLine).textCame || !kept.firstScreen(StatusLine).textCame ||
        !vim.firstScreen(file.lastLineShown(25)).textCame) {
      state.SkipWithError("a first screen did not come");
      return;
    }
    const ResidentMemory memory = whole.memory();
    const double target = 1.5 * residues + 20 * MB;
    state.counters["residues_MB"] = residues / MB;
    state.counters["target_MB"] = target / MB;
    state.counters["koru_ew_rss_MB"] = memory.now / MB;
    state.counters["koru_ew_hwm_MB"] = memory.peak / MB;
    state.counters["rss_per_target"] = memory.now / target;
    state.counters["hwm_per_target"] = memory.peak / target;
    state.counters["koru_e_rss_MB"] = kept.memory().now / MB;
    state.counters["vim_rss_MB"] = vim.memory().now / MB;
  }
}
BENCHMARK(WholeTerminalMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// The bytes of `times` presses of Down, each after the screen settled from the one before.
std::size_t downBytes(PtyProgram& program, int times) {
  std::size_t bytes = 0;
  for (int i = 0; i < times; ++i) bytes += program.send(Down).bytes;
  return bytes;
}

void WholeTerminalScrollBytes(benchmark::State& state) {
  if (!peersPresent(state)) return;
  const AlignmentFile& file = alignmentFile();
  const TerminalSize size{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
  constexpr int Scrolls = 8;
  std::size_t lineBytes = 0, windowBytes = 0, repaintBytes = 0, runs = 0;
  for (auto _ : state) {
    PtyProgram program(koru("ew"), file.folder(), "xterm-256color", size);
    if (!program.firstScreen(StatusLine).textCame) {
      state.SkipWithError("the first screen did not come");
      return;
    }
    program.send(CtrlL);  // the last sequence: Down scrolls the lines
    lineBytes += downBytes(program, Scrolls);
    // Down on each sequence the first screenful shows, and beyond: the window moves by one.
    program.send(CtrlT);
    std::string toTheEdge;
    for (int i = 0; i < size.rows; ++i) toTheEdge += Down;
    program.send(toTheEdge, 200ms);
    windowBytes += downBytes(program, Scrolls);
    program.signal(SIGWINCH);
    repaintBytes += program.settle(200ms).bytes;
    if (!program.running()) {
      state.SkipWithError("koru ended on the way");
      return;
    }
    ++runs;
  }
  const double scrolls = static_cast<double>(Scrolls * runs);
  const double repaint = static_cast<double>(repaintBytes) / static_cast<double>(runs);
  state.counters["line_scroll_bytes"] = static_cast<double>(lineBytes) / scrolls;
  state.counters["window_scroll_bytes"] = static_cast<double>(windowBytes) / scrolls;
  state.counters["repaint_bytes"] = repaint;
  state.counters["line_per_repaint"] = state.counters["line_scroll_bytes"] / repaint;
  state.counters["window_per_repaint"] = state.counters["window_scroll_bytes"] / repaint;
}
BENCHMARK(WholeTerminalScrollBytes)
    ->Args({200, 50})
    ->Args({80, 25})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace koru::bench
