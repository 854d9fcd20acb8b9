#pragma once
// The texts of pastes on their way to the program, for a keyboard to hand out: each is added when
// its paste key is queued and becomes the current one when that key's scan code is read.

#include <cstdint>
#include <deque>
#include <string>

#include "platform/keyboard.h"

namespace koru {

class PastedTexts {
 public:
  void add(std::string text) { waiting_.push_back(std::move(text)); }
  // Every byte the keyboard hands out, in order.
  void handOut(uint8_t byte) {
    if (scanCodeNext_ && byte == PasteScanCode && !waiting_.empty()) {
      current_ = std::move(waiting_.front());
      waiting_.pop_front();
    }
    scanCodeNext_ = !scanCodeNext_ && byte == 0;
  }
  const std::string& current() const { return current_; }
  void clear() {
    waiting_.clear();
    current_.clear();
    scanCodeNext_ = false;
  }

 private:
  std::deque<std::string> waiting_;
  std::string current_;
  bool scanCodeNext_ = false;
};

}  // namespace koru
