// 5,000 residues written at once into a real terminal (tmux): the time until the screen shows
// them all. Keys that are waiting are handled before the screen is sent, so the screen is sent
// about once, not 5,000 times. Uses the koru program beside this benchmark.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>

#include "bench/pty_program.h"
#include "tests/e2e/support/tmux_session.h"

namespace koru {
namespace {

using e2e::TmuxSession;

void FiveThousandResiduesSettle(benchmark::State& state) {
  const std::string koru = bench::programBesideThisOne("koru");
  if (!e2e::tmuxAvailable() || access(koru.c_str(), X_OK) != 0) {
    state.SkipWithError("needs tmux and the koru program");
    return;
  }
  std::string residues;
  for (int i = 0; i < 1250; ++i) residues += "ACGT";
  const std::string settled = "Position  5001";
  for (auto _ : state) {
    state.PauseTiming();
    auto tmux = std::make_unique<TmuxSession>(TmuxSession::command({koru, "e"}));
    if (!tmux->waitForRow(25, " INSERT ")) {
      state.SkipWithError("koru did not start");
      return;
    }
    state.ResumeTiming();
    tmux->typeText(residues);
    // Asked again at once: the time to the settled screen is the figure.
    if (!test::pollUntil([&] { return tmux->row(1).find(settled) != std::string::npos; },
                         std::chrono::seconds(20), std::chrono::milliseconds(0))) {
      state.SkipWithError("the screen did not settle");
      return;
    }
    state.PauseTiming();
    tmux.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(FiveThousandResiduesSettle)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
}  // namespace koru
