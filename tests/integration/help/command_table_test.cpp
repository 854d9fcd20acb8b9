// The command table against the documents: every key of a command, and its second key, is on the
// help pages and in the man page, and no two commands share a key.

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/dispatcher.h"
#include "editor/keys.h"
#include "print/print_commands.h"
#include "tests/support/session.h"

namespace koru::test {
namespace {

// How the help pages and the man page write the key of a scan code, the PC's numbering read
// afresh here; "" for a code that is no key one presses.
std::string notation(uint8_t code) {
  const std::string topRow = "1234567890";
  auto fromRow = [](int first, const char* letters, int c) -> std::string {
    return std::string("Alt-") + letters[c - first];
  };
  if (code >= 16 && code <= 25) return fromRow(16, "QWERTYUIOP", code);
  if (code >= 30 && code <= 38) return fromRow(30, "ASDFGHJKL", code);
  if (code >= 44 && code <= 50) return fromRow(44, "ZXCVBNM", code);
  if (code >= 120 && code <= 129) return "Alt-" + topRow.substr(code - 120, 1);
  const struct {
    int first;
    const char* prefix;
  } functionKeys[] = {{59, ""}, {84, "Shift-"}, {94, "Ctrl-"}, {104, "Alt-"}};
  for (const auto& keys : functionKeys)
    if (code >= keys.first && code < keys.first + 10)
      return keys.prefix + ("F" + std::to_string(code - keys.first + 1));
  const std::map<int, std::string> others = {
      {15, "Shift-Tab"},   {71, "Home"},       {72, "Arrow keys"}, {73, "PgUp"},
      {75, "Arrow keys"},  {77, "Arrow keys"}, {79, "End"},        {80, "Arrow keys"},
      {81, "PgDn"},        {82, "Ins"},        {83, "Del"},        {115, "Ctrl-Left"},
      {116, "Ctrl-Right"}, {117, "Ctrl-End"},  {118, "Ctrl-PgDn"}, {119, "Ctrl-Home"},
      {130, "Alt-minus"},  {131, "Alt-="},     {132, "Ctrl-PgUp"}, {51, "Alt-,"},
      {52, "Alt-."},       {53, "Alt-/"},
  };
  const auto found = others.find(code);
  return found == others.end() ? "" : found->second;
}

bool isWordCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-';
}

// Whether `key` stands in `text` as a key of its own: "F1" is not in "Alt-F1" nor in "F10".
bool mentions(const std::string& text, const std::string& key) {
  for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
    const std::size_t end = at + key.size();
    const bool ownStart = at == 0 || !isWordCharacter(text[at - 1]);
    const bool ownEnd = end == text.size() || !std::isalnum(static_cast<unsigned char>(text[end]));
    if (ownStart && ownEnd) return true;
  }
  return false;
}

// The three pages of the edit help as the viewer shows them, one screen row a line.
std::string editHelpPages() {
  std::string text;
  for (int page = 1; page <= 3; ++page) {
    EditorSession session;
    session.editor.helpFilePath = KORU_HELP_FILE;
    for (int more = 1; more < page; ++more) session.queue({F3});
    try {
      showHelp(session.editor, HelpMode::Edit);
    } catch (const ScriptExhausted&) {
    }
    for (int row = 3; row <= 25; ++row) text += session.row(row) + "\n";
  }
  return text;
}

// The man page's section KEYS up to the PRINT-OUT WINDOW, whose function keys are that window's,
// with the roff escapes the keys are written with taken out.
std::string manPageKeys() {
  std::ifstream file(KORU_MAN_PAGE);
  std::stringstream whole;
  whole << file.rdbuf();
  const std::string page = whole.str();
  const std::size_t start = page.find(".SH KEYS");
  const std::size_t end = page.find(".SS The PRINT\\-OUT WINDOW");
  if (start == std::string::npos || end == std::string::npos) return "";
  std::string text;
  for (std::size_t i = start; i < end; ++i) {
    if (page.compare(i, 2, "\\-") == 0) {
      text += '-';
      ++i;
    } else if (page.compare(i, 2, "\\f") == 0) {
      i += 2;  // a font change
    } else {
      text += page[i];
    }
  }
  return text;
}

// Every key and second key of the table, with the command it starts.
struct DocumentedKey {
  uint8_t code;
  std::string command;
};

std::vector<DocumentedKey> keysOfTheTable() {
  std::vector<DocumentedKey> keys;
  for (const Command& command : commandTable()) {
    for (uint8_t key : command.keys)
      if (key != Key::None) keys.push_back({key, command.name});
    for (uint8_t key : command.secondKeys())
      if (key != Key::None)
        keys.push_back({key, std::string(command.name) + ", as its second key"});
  }
  return keys;
}

void expectEveryKeyIn(const std::string& text, const char* document) {
  ASSERT_FALSE(text.empty());
  for (const DocumentedKey& key : keysOfTheTable()) {
    if (key.code == Key::Paste) continue;  // a paste is no key; the man page has Pasting
    const std::string shown = notation(key.code);
    ASSERT_FALSE(shown.empty()) << "no notation for scan code " << int(key.code);
    EXPECT_TRUE(mentions(text, shown)) << shown << " (" << key.command << ") is not " << document;
  }
}

TEST(CommandTable, EveryKeyIsOnTheHelpPages) {
  expectEveryKeyIn(editHelpPages(), "on the help pages");
}

TEST(CommandTable, EveryKeyIsInTheManPage) {
  expectEveryKeyIn(manPageKeys(), "in the man page's KEYS");
}

TEST(CommandTable, NoTwoCommandsShareAKey) {
  std::map<int, std::string> owner;
  for (const DocumentedKey& key : keysOfTheTable()) {
    const auto [at, fresh] = owner.emplace(key.code, key.command);
    EXPECT_TRUE(fresh) << notation(key.code) << " starts " << at->second << " and " << key.command;
  }
  EXPECT_FALSE(hasCommand(Key::None)) << "the empty place of a one-key row is a key";
}

}  // namespace
}  // namespace koru::test
