#pragma once
// Keys as the PC delivered them: an ordinary key is one byte; a function, Alt, Ctrl or cursor key
// is a 0 followed by its scan code, read with two calls of readKey.

#include <cstdint>

namespace koru {

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // True when a key (or the second byte of a two-byte key) is waiting. Never waits.
  virtual bool keyPressed() = 0;
  // The next byte; waits for it without using the processor.
  virtual uint8_t readKey() = 0;
  // Waits at most `milliseconds` for a key, without reading it; true when one is waiting.
  // A negative time waits without limit.
  virtual bool waitForKey(int milliseconds) = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual void delay(int milliseconds) = 0;
};

}  // namespace koru
