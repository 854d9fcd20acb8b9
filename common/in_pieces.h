#pragma once
// Work split into pieces, run at once on threads of their own. Where no thread can be had (the
// system's limits, an address space that is full), a piece runs here after the others have
// started, so that the work is done all the same.

#include <algorithm>
#include <cstddef>
#include <exception>
#include <thread>
#include <vector>

namespace koru {

// Into how many pieces `amount` of work goes: one a processor, eight at most, each of `leastPiece`
// at least; one when it is small.
inline std::size_t pieceCount(std::size_t amount, std::size_t leastPiece) {
  const std::size_t processors = std::max(1u, std::thread::hardware_concurrency());
  return std::max<std::size_t>(std::min({processors, std::size_t{8}, amount / leastPiece}), 1);
}

// Runs work(0) to work(count - 1) and returns once every one has run. What a piece throws (out of
// memory) is thrown again here, once all of them have ended.
template <class Work>
void runInPieces(std::size_t count, Work work) {
  std::vector<std::exception_ptr> faults(count);
  const auto run = [&](std::size_t k) {
    try {
      work(k);
    } catch (...) {
      faults[k] = std::current_exception();
    }
  };
  std::size_t started = 1;
  {
    std::vector<std::jthread> threads;
    try {
      threads.reserve(count);
      for (; started < count; ++started) threads.emplace_back(run, started);
    } catch (...) {  // no thread to be had: the rest run here
    }
    run(0);
    for (std::size_t k = started; k < count; ++k) run(k);
  }
  for (const std::exception_ptr& fault : faults)
    if (fault) std::rethrow_exception(fault);
}

}  // namespace koru
