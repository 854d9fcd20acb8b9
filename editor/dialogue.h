#pragma once
// How every command talks to the user: the prompt line (row 1, answers on row 2), the message
// line (the last row), the INPUT Inhibited notice, the line input, and the resource checks.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/ascii.h"
#include "editor/editor.h"

namespace koru {

// Prompt colours, cursor at column 1 of row 1, row 1 cleared.
void openPrompt(Editor& editor);
// Column 1 of row 2 gets '>', the rest of the row is cleared; the cursor stands after the '>'.
void openAnswerRow(Editor& editor);
// Shows messageText on the message line and waits up to 1.7 s; a key ends the wait and is consumed.
void showMessage(Editor& editor);
void showMessage(Editor& editor, std::string_view text);  // sets messageText first
// Sets messageText and shows it on the message line without waiting: it stands there until the next
// key, which the key loop then carries out.
void showMessageUntilKey(Editor& editor, std::string_view text);
// The refusal notice; a key ends its wait and stays for the key loop.
void inputInhibited(Editor& editor);

// Reads one key; a two-byte key's second byte is read and dropped, and 0 is returned for it.
uint8_t readAnswerKey(Editor& editor);
// The same, upper-cased (a to z only).
uint8_t readAnswerLetter(Editor& editor);
// Reads a line at the cursor in the selected colours and keeps its first `maxLength` characters.
std::string readLine(Editor& editor, std::size_t maxLength);
// The same, for a dialogue that has already read the line's first key.
std::string readLine(Editor& editor, std::size_t maxLength, std::optional<uint8_t> firstKey);
// A line that names a file: up to `maxLength` typed characters, given as the file system's name
// (platform/file_names.h). Show such names with shownFileName.
std::string readFileName(Editor& editor, std::size_t maxLength,
                         std::optional<uint8_t> firstKey = std::nullopt);

// openPrompt, the question and the end of its line, the answer row, one key upper-cased,
// showStatus. True only for 'Y'.
bool askYes(Editor& editor, std::string_view question);
// openPrompt, the question and the end of its line, the answer row, a line, showStatus.
std::string askLine(Editor& editor, std::string_view question, std::size_t maxLength);

// Waits for a key without reading it: the key stays for whoever reads next.
void waitForKeyPress(Editor& editor);

// A typed whole number: leading blanks, an optional sign, then digits and nothing else. Nothing
// for any other text, or for a number beyond 15 digits (leading zeros not counted).
std::optional<long> parseInteger(std::string_view text);

bool enoughMemory(Editor& editor, int records);
bool enoughDiskSpace(Editor& editor, std::string_view path, double needed);

}  // namespace koru
