#pragma once
// The words of a NEXUS file: comments in square brackets dropped (they may nest), ';' and '='
// words of their own, names in single quotes with '' for a quote.

#include <cstddef>
#include <string>
#include <string_view>

namespace koru::alignment {

struct NexusToken {
  std::string text;
  bool quoted = false;
  std::size_t line = 0;  // from 1
};

class NexusTokens {
 public:
  explicit NexusTokens(std::string_view text) : rest_(text) {}
  // The next word; false at the end of the text or when it ends inside a comment or a quote
  // (then `error` says which).
  bool next(NexusToken& token);
  const std::string& error() const { return error_; }

 private:
  bool skipBlanksAndComments();
  std::string_view rest_;
  std::size_t line_ = 1;
  std::string error_;
};

// Case-blind equality of a word and a keyword.
bool isKeyword(const NexusToken& token, std::string_view keyword);

// "line 12: " for a message about the token.
std::string atLine(const NexusToken& token);

}  // namespace koru::alignment
