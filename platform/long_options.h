#pragma once
// The arguments that start with "--", which every KORU program answers before anything else:
// --help prints the usage on standard output, --version the program's name and version, and any
// other one the usage on standard error. Option letters are never read from such an argument.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace koru {

struct LongOptionAnswer {
  std::string text;
  bool toStandardError = false;
  int exitStatus = 0;
};

// The answer to the first argument that starts with "--"; nothing when there is none, and the
// program then runs as it would without this.
std::optional<LongOptionAnswer> answerLongOption(std::span<char* const> arguments,
                                                 std::string_view program, std::string_view usage);

// Prints the answer; its exit status.
int printAnswer(const LongOptionAnswer& answer);

// Text for a message on a terminal (an argument, a file's name): control bytes as '?', so that
// none acts on the terminal.
std::string printable(std::string_view text);

}  // namespace koru
