/*
 * Invents the key stream of a random run and hands it out byte by byte. Polls, waits and reads
 * share one queue; when it is empty, one roll fills it with a single byte, a two-byte key or the
 * text of a whole command, and nothing is added until those bytes are read. Polls and waits draw
 * from the same seeded generator as the keys, so a seed repeats a run only while the editor asks
 * in the same order.
 */
#include "tests/fuzz/random_keys/random_keyboard.h"

namespace koru::fuzz {

namespace {

// The scan codes of the command table and the cursor keys, pressed more often than the rest.
constexpr uint8_t CommandCodes[] = {
    15,  16,  17,  18,  19,  20,  23,  24,  25,  30,  31,  32,  33,  34,  35,  45,  46,
    48,  49,  50,  59,  60,  61,  62,  63,  64,  65,  66,  67,  68,  71,  72,  73,  75,
    77,  79,  80,  81,  82,  83,  84,  85,  86,  87,  88,  89,  90,  91,  92,  93,  94,
    95,  96,  97,  98,  99,  102, 103, 104, 105, 106, 107, 108, 110, 111, 112, 113, 115,
    116, 117, 118, 119, 130, 131, 132, 120, 121, 122, 123, 124, 125, 126, 127, 128, 129};

constexpr std::string_view Residues = "ACGTACGTACGTUNRYacgtMKVLW*";
constexpr std::string_view Gaps = " .-=\xDE";
// Answers to questions: letters a command asks for, digits for numbers.
constexpr std::string_view Answers = "YNYNAICMDRyn0123456789";

}  // namespace

RandomKeyboard::RandomKeyboard(uint64_t seed, ScriptClock& clock,
                               std::vector<std::string> textFiles,
                               std::vector<std::string> saveFiles, bool pathCharacters)
    : random_(seed),
      clock_(clock),
      textFiles_(std::move(textFiles)),
      saveFiles_(std::move(saveFiles)),
      pathCharacters_(pathCharacters) {}

// An empty queue gets a key in 3 polls of 4, so callers meet both answers.
bool RandomKeyboard::keyPressed() {
  if (queue_.empty() && below(4) != 0) press();
  return !queue_.empty();
}

uint8_t RandomKeyboard::readKey() {
  if (beforeWait) beforeWait();
  if (beforeKey) beforeKey(keysRead_);
  if (queue_.empty()) press();
  const uint8_t key = queue_.front();
  queue_.pop_front();
  // pastedText() changes only as the scan code after a 0 is handed out. nextPaste_ cannot be
  // overwritten before that, since press() runs only on an empty queue.
  if (pasteNext_ && key == PasteScanCode) pasted_ = nextPaste_;
  pasteNext_ = key == 0;
  ++keysRead_;
  recent_.push_back(key);
  if (recent_.size() > 3000) recent_.pop_front();
  return key;
}

bool RandomKeyboard::waitForKey(int milliseconds) {
  if (!queue_.empty()) return true;
  // A negative time has no end, so a key must come. Otherwise 2 waits in 3 bring one, and the
  // third lets the time pass on the script clock.
  if (milliseconds < 0 || below(3) != 0) {
    press();
    return true;
  }
  clock_.delay(milliseconds);
  return false;
}

void RandomKeyboard::pushText(std::string_view text) {
  for (char c : text) queue_.push_back(static_cast<uint8_t>(c));
}

void RandomKeyboard::pushExtended(uint8_t scanCode) {
  queue_.push_back(0);
  queue_.push_back(scanCode);
}

uint8_t RandomKeyboard::pick(std::string_view from) {
  return static_cast<uint8_t>(from[static_cast<std::size_t>(below(static_cast<int>(from.size())))]);
}

void RandomKeyboard::press() {
  // The bounds are running sums in thousandths: rolls 300 to 359 give a gap, 6 percent. Without
  // text files rolls 985 to 996 fall through to GET, and without save files so does 999.
  const int roll = below(1000);
  if (roll < 300) {
    queue_.push_back(pick(Residues));
  } else if (roll < 360) {
    queue_.push_back(pick(Gaps));
  } else if (roll < 450) {
    queue_.push_back(13);  // Enter ends most questions
  } else if (roll < 480) {
    queue_.push_back(27);
  } else if (roll < 530) {
    queue_.push_back(pick(Answers));
  } else if (roll < 620) {
    uint8_t byte = static_cast<uint8_t>(1 + below(255));  // any byte but 0
    if (!pathCharacters_ && (byte == '/' || byte == '.' || byte == '\\')) byte = 'x';
    queue_.push_back(byte);
  } else if (roll < 880) {
    pushExtended(CommandCodes[below(static_cast<int>(sizeof CommandCodes))]);
  } else if (roll < 960) {
    pushExtended(static_cast<uint8_t>(1 + below(255)));  // every scan code, the paste's included
    nextPaste_.clear();
    for (int i = below(40); i > 0; --i) nextPaste_ += static_cast<char>(pick(Residues));
  } else if (roll < 985) {
    queue_.push_back(static_cast<uint8_t>(1 + below(31)));  // the control keys
  } else if (roll < 997 && !textFiles_.empty()) {
    pushExtended(23);  // INPUT of a prepared file, appended
    pushText(textFiles_[static_cast<std::size_t>(below(static_cast<int>(textFiles_.size())))]);
    pushText("\rA");
  } else if (roll < 999 || saveFiles_.empty()) {
    pushExtended(102);  // GET of the prepared database's entry, appended
    pushText("db\rLONG\rA");
  } else {
    pushExtended(19);  // RESTORE of a prepared file
    pushText(saveFiles_[static_cast<std::size_t>(below(static_cast<int>(saveFiles_.size())))]);
    pushText("\r");
  }
  if (queue_.empty()) queue_.push_back('A');
}

}  // namespace koru::fuzz
