#pragma once
// A keyboard that presses random keys: every byte the key decoder can hand on, every two-byte key
// (the command table's often, any scan code now and then), pastes, and now and then a whole
// command that reads one of the prepared files, so that sequences of every length up to 18,001
// come into the workspace the way INPUT and RESTORE bring them.

#include <cstdint>
#include <deque>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keyboard.h"
#include "platform/script_keyboard.h"

namespace koru::fuzz {

class RandomKeyboard : public Keyboard {
 public:
  RandomKeyboard(uint64_t seed, ScriptClock& clock, std::vector<std::string> textFiles,
                 std::vector<std::string> saveFiles, bool pathCharacters);

  bool keyPressed() override;
  uint8_t readKey() override;
  bool waitForKey(int milliseconds) override;
  std::string_view pastedText() const override { return pasted_; }

  // The keys handed out so far, and the last of them (to tell what led to a fault).
  uint64_t keysRead() const { return keysRead_; }
  const std::deque<int>& recentKeys() const { return recent_; }
  // Called before each key is handed out (to trace a run).
  std::function<void(uint64_t)> beforeKey;
  // Called where a terminal would wait for the key, first (what the terminal does meanwhile).
  std::function<void()> beforeWait;
  // Marks where the key loop took its next key (-1 in the recent keys).
  void markKeyLoop() { recent_.push_back(-1); }

 private:
  void press();  // queues the next random key (or command)
  void pushText(std::string_view text);
  void pushExtended(uint8_t scanCode);
  uint8_t pick(std::string_view from);
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

  std::mt19937_64 random_;
  ScriptClock& clock_;
  std::vector<std::string> textFiles_, saveFiles_;
  bool pathCharacters_;  // whether '/' and '.' may be pressed (only where no path can leave the
                         // sandbox)
  std::deque<uint8_t> queue_;
  std::deque<int> recent_;
  std::string pasted_, nextPaste_;
  bool pasteNext_ = false;
  uint64_t keysRead_ = 0;
};

}  // namespace koru::fuzz
