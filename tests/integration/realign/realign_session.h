#pragma once
// What the REALIGN tests share: an aligner named by KORU_ALIGNER or found on a PATH of the test's
// own, and the workspace as rows.

#include <stdlib.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/session.h"

namespace koru::test {

// Sets an environment variable for the life of the object, and puts back what it was.
class ScopedEnvironment {
 public:
  // Without a value, the variable is taken away.
  ScopedEnvironment(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old, hadOld_ = true;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  ~ScopedEnvironment() {
    if (hadOld_)
      setenv(name_, old_.c_str(), 1);
    else
      unsetenv(name_);
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const char* name_;
  std::string old_;
  bool hadOld_ = false;
};

// Every sequence's residues, in slot order.
inline std::vector<std::string> residueRows(const EditorSession& session) {
  std::vector<std::string> rows;
  for (int slot = 1; slot <= session.editor.table.count; ++slot)
    rows.push_back(session.residues(slot));
  return rows;
}

}  // namespace koru::test
