/*
 * Picks the first argument that starts with two dashes, builds the whole reply to it as text,
 * stream and exit status, and leaves the writing to printAnswer, so that choosing a reply prints
 * nothing.
 */
#include "platform/long_options.h"

#include <cstdio>

#include "platform/version.h"

namespace koru {

namespace {

constexpr int UsageError = 2;

}  // namespace

std::string printable(std::string_view text) {
  std::string shown(text);
  // Without the cast, bytes from 0x80 up would be negative where char is signed and would turn
  // into '?' as well.
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  return shown;
}

std::optional<LongOptionAnswer> answerLongOption(std::span<char* const> arguments,
                                                 std::string_view program, std::string_view usage) {
  for (const char* argument : arguments) {
    const std::string_view word = argument;
    // A bare "--" passes this test too and is answered as an unknown option.
    if (!word.starts_with("--")) continue;
    if (word == "--help") return LongOptionAnswer{std::string(usage), false, 0};
    if (word == "--version")
      return LongOptionAnswer{std::string(program) + " " + std::string(KoruVersion) + "\n", false,
                              0};
    return LongOptionAnswer{
        std::string(program) + ": unknown option " + printable(word) + "\n" + std::string(usage),
        true, UsageError};
  }
  return std::nullopt;
}

int printAnswer(const LongOptionAnswer& answer) {
  std::FILE* stream = answer.toStandardError ? stderr : stdout;
  std::fputs(answer.text.c_str(), stream);
  std::fflush(stream);
  return answer.exitStatus;
}

}  // namespace koru
