#include "alignment/nexus_tokens.h"

#include "alignment/text.h"

namespace koru::alignment {

namespace {

bool endsWord(char c) {
  return isBlank(c) || c == ';' || c == '=' || c == '[';
}

// "\n", or a "\r" that ends a line alone: the last byte of a line end.
bool endsLine(std::string_view text) {
  return text.front() == '\n' || (text.front() == '\r' && (text.size() == 1 || text[1] != '\n'));
}

}  // namespace

bool NexusTokens::skipBlanksAndComments() {
  for (;;) {
    while (!rest_.empty() && isBlank(rest_.front())) {
      if (endsLine(rest_)) ++line_;
      rest_.remove_prefix(1);
    }
    if (rest_.empty() || rest_.front() != '[') return true;
    int depth = 0;
    do {
      if (rest_.empty()) {
        error_ = "the file ends inside a comment";
        return false;
      }
      const char c = rest_.front();
      if (c == '[') ++depth;
      if (c == ']') --depth;
      if (endsLine(rest_)) ++line_;
      rest_.remove_prefix(1);
    } while (depth > 0);
  }
}

bool NexusTokens::next(NexusToken& token) {
  if (!skipBlanksAndComments() || rest_.empty()) return false;
  token.text.clear();
  token.quoted = false;
  token.line = line_;
  const char first = rest_.front();
  if (first == ';' || first == '=') {
    token.text.push_back(first);
    rest_.remove_prefix(1);
    return true;
  }
  if (first == '\'' || first == '"') {
    token.quoted = true;
    rest_.remove_prefix(1);
    for (;;) {
      if (rest_.empty()) {
        error_ = "the file ends inside a quoted name";
        return false;
      }
      const char c = rest_.front();
      if (endsLine(rest_)) ++line_;
      rest_.remove_prefix(1);
      if (c == first) {
        if (rest_.empty() || rest_.front() != first) return true;
        rest_.remove_prefix(1);
      }
      token.text.push_back(c);
    }
  }
  while (!rest_.empty() && !endsWord(rest_.front())) {
    token.text.push_back(rest_.front());
    rest_.remove_prefix(1);
  }
  return true;
}

std::string atLine(const NexusToken& token) {
  return "line " + std::to_string(token.line) + ": ";
}

bool isKeyword(const NexusToken& token, std::string_view keyword) {
  // A quoted 'END' is a name, not a keyword.
  return !token.quoted && equalCaseBlind(token.text, keyword);
}

}  // namespace koru::alignment
