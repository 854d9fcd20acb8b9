#pragma once
// Waiting for something a test cannot be told about (a screen, a file, a process): the condition
// is asked again every `step` until it holds or `within` has passed. Never a fixed sleep.
//
//   EXPECT_TRUE(test::pollUntil([&] { return std::filesystem::exists(mark); }, 10s));

#include <chrono>
#include <functional>
#include <thread>

namespace koru::test {

// Asks `condition` every `step` until it holds; false when `within` passed first. It is asked
// at least once.
inline bool pollUntil(const std::function<bool()>& condition, std::chrono::milliseconds within,
                      std::chrono::milliseconds step = std::chrono::milliseconds(20)) {
  const auto deadline = std::chrono::steady_clock::now() + within;
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(step);
  }
}

}  // namespace koru::test
