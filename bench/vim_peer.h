#pragma once
// What the benchmarks that run koru beside vim on a pseudo-terminal share.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "bench/pty_program.h"

namespace koru::bench {

// Whether vim and the koru program are there; when one is not, the benchmark is skipped.
inline bool peersPresent(benchmark::State& state) {
  if (!programAvailable("vim")) {
    state.SkipWithError("needs vim");
    return false;
  }
  if (!std::filesystem::exists(programBesideThisOne("koru"))) {
    state.SkipWithError("needs the koru program");
    return false;
  }
  return true;
}

inline double milliseconds(std::chrono::nanoseconds time) {
  return std::chrono::duration<double, std::milli>(time).count();
}

}  // namespace koru::bench
