#pragma once
// The keyboard and clock of tests: keys come from a script, time advances without sleeping.
// Reading from a script that has run dry throws ScriptExhausted, so a test that expects more
// input than it gave fails at once instead of hanging.

#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "platform/keyboard.h"
#include "platform/pasted_texts.h"

namespace koru {

struct ScriptExhausted : std::runtime_error {
  ScriptExhausted()
      : std::runtime_error("the key script ran dry while the program waited for a key") {}
};

class ScriptClock : public Clock {
 public:
  void delay(int milliseconds) override { elapsed += milliseconds; }
  long elapsed = 0;  // milliseconds
};

class ScriptKeyboard : public Keyboard {
 public:
  explicit ScriptKeyboard(ScriptClock* clock = nullptr) : clock_(clock) {}
  void push(uint8_t byte) { keys_.push_back(byte); }
  void pushExtended(uint8_t scanCode) {
    keys_.push_back(0);
    keys_.push_back(scanCode);
  }
  void pushText(std::string_view text) {
    for (char c : text) keys_.push_back(static_cast<uint8_t>(c));
  }
  // A paste of `text` (code page 437), as a terminal with bracketed paste gives it.
  void pushPaste(std::string_view text) {
    pastes_.add(std::string(text));
    pushExtended(PasteScanCode);
  }
  bool empty() const { return keys_.empty(); }
  std::size_t size() const { return keys_.size(); }
  void clear() {
    keys_.clear();
    pastes_.clear();
  }

  bool keyPressed() override {
    if (beforeEachLook) beforeEachLook();
    return !keys_.empty();
  }
  uint8_t readKey() override {
    if (beforeEachKey) beforeEachKey();
    if (keys_.empty()) throw ScriptExhausted();
    const uint8_t key = keys_.front();
    keys_.pop_front();
    pastes_.handOut(key);
    return key;
  }
  bool waitForKey(int milliseconds) override {
    if (!keys_.empty()) return true;
    if (milliseconds < 0) throw ScriptExhausted();
    if (clock_) clock_->delay(milliseconds);
    return false;
  }
  std::string_view pastedText() const override { return pastes_.current(); }
  std::string takeNotice() override { return std::exchange(notice, std::string()); }

  // What takeNotice() gives next.
  std::string notice;

  // Called before each key is read: a test that reads the screen here sees every frame, as a
  // terminal does when the keys come one at a time.
  std::function<void()> beforeEachKey;
  // Called each time the program asks whether a key is waiting: a test can give a key once
  // something it waits for has happened.
  std::function<void()> beforeEachLook;

 private:
  std::deque<uint8_t> keys_;
  PastedTexts pastes_;
  ScriptClock* clock_;
};

}  // namespace koru
