#pragma once
// How a converter talks to the user: lines of text out, lines and single keys in.
//
// On a terminal the banner stands on rows 1 and 2 and everything else scrolls below it. When
// standard input or output is not a terminal the same lines are written plainly, without any
// screen control, and each answer read is written after its prompt, as a terminal would echo it.
// Either way every byte that came from a file is shown as its code-page-437 glyph, never raw.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace koru {

class ConverterConsole {
 public:
  virtual ~ConverterConsole() = default;
  // Clears the screen and puts the two banner rows above the scrolling area.
  virtual void showBanner(std::string_view title, std::string_view note) = 0;
  virtual void write(std::string_view text) = 0;
  virtual void endLine() = 0;
  // Clears from the cursor to the end of its line (nothing to do where there is no screen).
  virtual void clearToLineEnd() {}
  // One line typed by the user, its first `maxLength` bytes kept; nothing at the end of input.
  virtual std::optional<std::string> readLine(std::size_t maxLength) = 0;
  // One key; a key that sends several bytes (a cursor or function key) gives 0. Nothing at the
  // end of input.
  virtual std::optional<uint8_t> readKey() = 0;

  void writeLine(std::string_view text = {}) {
    write(text);
    endLine();
  }
};

// The console on standard input and output: the screen one when both are terminals, the plain
// one otherwise.
std::unique_ptr<ConverterConsole> makeStandardConsole();

}  // namespace koru
