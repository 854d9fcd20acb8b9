#pragma once
// What the real-terminal tests of the editor share: skipping without tmux, starting koru.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/support/tmux_session.h"

namespace koru::e2e {

class RealTerminal : public testing::Test {
 protected:
  void SetUp() override {
    if (!tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    ASSERT_FALSE(koruPath().empty()) << "KORU_BINARY names no program";
  }

  // The shell command that starts koru with these arguments.
  static std::string koru(const std::vector<std::string>& arguments) {
    std::vector<std::string> words = {koruPath()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    return TmuxSession::command(words);
  }
};

// The key summary of row 25 after the mode name.
inline constexpr std::string_view KeySummary =
    "F1=space F2=Delspace F3=Help F4=Trans F6=Match F7=Blck F8=Find F10=QUIT";

}  // namespace koru::e2e
