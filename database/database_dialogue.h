#pragma once
// What GET and PUT share on the prompt line: the database question, messages written on the
// prompt line, and finding the files of a database named in DatabaseNames.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "editor/editor.h"

namespace koru {

// Writes `text` where the prompt line's cursor stands, followed by a line end.
void writePromptMessage(Editor& editor, std::string_view text);

// Clears the prompt line, asks `commandWord` + ": What is the name of the database?" and reads
// the answer (up to 79 characters) on row 2. `firstKey` is a key already read, which starts the
// answer. An empty answer means the user gave up.
std::string askDatabaseName(Editor& editor, std::string_view commandWord,
                            std::optional<uint8_t> firstKey = std::nullopt);

// Shows `commandWord` + ": database = " and `current` on the prompt line with the choices on
// row 2, then, once a key is pressed, asks for the database with that key as the answer's start.
// An empty answer keeps `current`; one blank gives up.
std::string offerDatabaseName(Editor& editor, std::string_view commandWord,
                              std::string_view current);

struct ResolvedDatabase {
  std::string path1;  // base name with the first extension
  std::string path2;  // base name with the second extension; empty when none was asked for
};

// The files of the database whose base name is held under `key`, looked for where the name
// points and then in the "libdir" directory. When one is missing it says so on the prompt line
// and gives nothing. So it does when one could not be looked at (an I/O error), naming the error,
// and then sets `unreadable` when given.
std::optional<ResolvedDatabase> resolveDatabase(Editor& editor, std::string_view key,
                                                std::string_view extension1,
                                                std::string_view extension2,
                                                bool* unreadable = nullptr);

}  // namespace koru
