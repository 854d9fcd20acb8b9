// KORU beside vim on a pseudo-terminal, both measured in the same run:
//   - bytes sent for a line scroll (Down on the window's last line, Up on its first) with one
//     sequence of 3,000 residues, against vim's j and k at the screen's edge on the same residues
//     60 to a line, vim as it comes (--clean) and bare (-u NONE), without swap files (-n);
//   - the time from the keys to the last byte of the settled screen for marking 18,000 residues
//     of the first of 21 sequences with F7 and 301 PgDn, written at once (the keys wait while
//     KORU works) and one after the other (every frame shown), against vim's 300yy on the same
//     residues; beside it the same 301 PgDn without marking (paging through the workspace).
// Times are medians over the iterations.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_workspace.h"
#include "bench/pty_program.h"
#include "bench/vim_peer.h"
#include "tests/support/temp_dir.h"

namespace koru::bench {
namespace {

using namespace std::chrono_literals;

// The keys as xterm sends them.
constexpr std::string_view Down = "\x1b[B", Up = "\x1b[A", PgDn = "\x1b[6~", F7 = "\x1b[18~",
                           CtrlPgUp = "\x1b[5;5~", CtrlHome = "\x1b[1;5H", CtrlEnd = "\x1b[1;5F",
                           Esc = "\x1b";

// The residues 60 to a line, as vim shows them.
std::string inLines(const std::string& residues) {
  std::string text;
  for (std::size_t i = 0; i < residues.size(); i += 60) text += residues.substr(i, 60) + "\n";
  return text;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// The bytes of 8 scrolls forward and 8 back: `forward` and `back` after `toBottom` and `toTop`.
std::size_t scrollBytes(PtyProgram& program, std::string_view toBottom, std::string_view forward,
                        std::string_view toTop, std::string_view back) {
  std::size_t bytes = 0;
  program.send(toBottom);
  for (int i = 0; i < 8; ++i) bytes += program.send(forward).bytes;
  program.send(toTop);
  for (int i = 0; i < 8; ++i) bytes += program.send(back).bytes;
  return bytes;
}

void LineScrollBytesBesideVim(benchmark::State& state) {
  if (!peersPresent(state)) return;
  test::TempDir directory;
  const std::string residues = randomResidues(3000, 7);
  directory.write("one.fasta", ">one\n" + residues + "\n");
  directory.write("one.txt", inLines(residues));
  std::size_t koruBytes = 0, vimBytes = 0, bareVimBytes = 0, scrolls = 0;
  for (auto _ : state) {
    PtyProgram koru({programBesideThisOne("koru"), "e", "one.fasta"}, directory.directory());
    koru.settle(500ms);
    std::string toBottom = std::string(CtrlPgUp) + std::string(CtrlEnd);
    koruBytes += scrollBytes(koru, toBottom, Down, CtrlHome, Up);
    PtyProgram vim({"vim", "-n", "--clean", "one.txt"}, directory.directory());
    vim.settle(500ms);
    vimBytes += scrollBytes(vim, "L", "j", "H", "k");
    PtyProgram bareVim({"vim", "-n", "-u", "NONE", "-i", "NONE", "-N", "one.txt"},
                       directory.directory());
    bareVim.settle(500ms);
    bareVimBytes += scrollBytes(bareVim, "L", "j", "H", "k");
    scrolls += 16;
  }
  const auto perScroll = [&](std::size_t bytes) {
    return static_cast<double>(bytes) / static_cast<double>(scrolls);
  };
  state.counters["koru_bytes"] = perScroll(koruBytes);
  state.counters["vim_bytes"] = perScroll(vimBytes);
  state.counters["bare_vim_bytes"] = perScroll(bareVimBytes);
  state.counters["koru_per_vim"] = perScroll(koruBytes) / perScroll(vimBytes);
  state.counters["koru_per_bare_vim"] = perScroll(koruBytes) / perScroll(bareVimBytes);
}
BENCHMARK(LineScrollBytesBesideVim)->Iterations(2)->Unit(benchmark::kMillisecond);

// 21 sequences of 18,000 residues for KORU, the first of them 60 to a line for vim.
struct MarkingWorkspace {
  test::TempDir directory;
  MarkingWorkspace() {
    std::string fasta;
    for (int slot = 1; slot <= 21; ++slot)
      fasta += ">s" + std::to_string(slot) + "\n" +
               randomResidues(18000, static_cast<unsigned>(slot)) + "\n";
    directory.write("all.fasta", fasta);
    directory.write("first.txt", inLines(randomResidues(18000, 1)));
  }
};

std::string markingKeys() {
  std::string keys(F7);
  for (int i = 0; i < 301; ++i) keys += PgDn;
  return keys;
}

void BlockMarkingTimeBesideVim(benchmark::State& state) {
  if (!peersPresent(state)) return;
  MarkingWorkspace workspace;
  PtyProgram koru({programBesideThisOne("koru"), "e", "all.fasta"},
                  workspace.directory.directory());
  koru.settle(1s);
  PtyProgram vim({"vim", "-n", "--clean", "first.txt"}, workspace.directory.directory());
  vim.settle(500ms);
  const std::string keys = markingKeys();
  const std::string paging = keys.substr(F7.size());
  std::vector<double> koruTimes, vimTimes, pagingTimes;
  std::size_t koruBytes = 0;
  for (auto _ : state) {
    koru.send(std::string(CtrlPgUp) + std::string(CtrlHome), 100ms);
    const PtyProgram::Reply marked = koru.send(keys, 100ms);
    koru.send(Esc, 100ms);  // the marking given up
    koruBytes = marked.bytes;
    koru.send(std::string(CtrlPgUp) + std::string(CtrlHome), 100ms);
    pagingTimes.push_back(milliseconds(koru.send(paging, 100ms).settled));
    vim.send("gg", 100ms);
    const PtyProgram::Reply yanked = vim.send("300yy", 100ms);
    koruTimes.push_back(milliseconds(marked.settled));
    vimTimes.push_back(milliseconds(yanked.settled));
    state.SetIterationTime(std::chrono::duration<double>(marked.settled).count());
  }
  state.counters["koru_ms"] = median(koruTimes);
  state.counters["vim_ms"] = median(vimTimes);
  state.counters["koru_per_vim"] = median(koruTimes) / median(vimTimes);
  state.counters["koru_bytes"] = static_cast<double>(koruBytes);
  state.counters["koru_paging_ms"] = median(pagingTimes);
}
BENCHMARK(BlockMarkingTimeBesideVim)
    ->Iterations(31)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The same marking with each key sent once the screen has settled from the one before: every
// frame is drawn and shown. The time is the sum of the keys' times.
void BlockMarkingKeyByKey(benchmark::State& state) {
  if (!peersPresent(state)) return;
  MarkingWorkspace workspace;
  PtyProgram koru({programBesideThisOne("koru"), "e", "all.fasta"},
                  workspace.directory.directory());
  koru.settle(1s);
  std::vector<double> times;
  for (auto _ : state) {
    koru.send(std::string(CtrlPgUp) + std::string(CtrlHome), 100ms);
    std::chrono::nanoseconds total{};
    total += koru.send(F7, 20ms).settled;
    for (int i = 0; i < 301; ++i) total += koru.send(PgDn, 10ms).settled;
    koru.send(Esc, 100ms);
    times.push_back(milliseconds(total));
    state.SetIterationTime(std::chrono::duration<double>(total).count());
  }
  state.counters["koru_ms"] = median(times);
}
BENCHMARK(BlockMarkingKeyByKey)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace koru::bench
