#pragma once
// Keys as the PC delivered them: an ordinary key is one byte; a function, Alt, Ctrl or cursor key
// is a 0 followed by its scan code, read with two calls of readKey.

#include <cstdint>
#include <string>
#include <string_view>

namespace koru {

// A paste (the terminal's bracketed paste) comes as one two-byte key, 0 and PasteScanCode, which
// no PC key has; its text is pastedText() once that scan code has been read.
constexpr uint8_t PasteScanCode = 0xFF;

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
  // The text of the paste whose key was read last, in code page 437: the characters as the
  // terminal sent them, line ends and tabs included.
  virtual std::string_view pastedText() const { return {}; }
  // Something the user should know about the keyboard, said once: empty when there is nothing.
  virtual std::string takeNotice() { return {}; }
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual void delay(int milliseconds) = 0;
};

}  // namespace koru
