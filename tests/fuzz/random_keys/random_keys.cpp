// Random keys through the whole editor on the virtual console: after each key every record must
// keep its invariants and the screen must be what a full redraw of the same state draws.
//
//   random_keys [w] [keys [seed [trace]]]   (1,000,000 keys and a seed from the clock when not
//                                            given; the screen after every key from key `trace`
//                                            on)
//
// With w the editor runs with option w, on a workspace of 150 long sequences, and the terminal is
// resized now and then.
//
// The files the commands name stay in a fresh directory: the editor runs in a child process
// confined to it with chroot (in a user namespace where that is needed), with no search path, so
// that no printer is started. Where confining is not possible, no '/', '.' or '\' is pressed.

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "app/key_loop.h"
#include "app/startup.h"
#include "editor/screen.h"
#include "editor/screen_size.h"
#include "platform/cp437.h"
#include "platform/system_resources.h"
#include "savefile/replacement_file.h"
#include "savefile/save_file.h"
#include "tests/fuzz/random_keys/random_keyboard.h"
#include "tests/fuzz/random_keys/workspace_checks.h"
#include "tests/support/temp_dir.h"

namespace koru::fuzz {
namespace {

namespace fs = std::filesystem;

// The lengths around every line, page and limit: 1 residue to 18,000, and more than INPUT takes.
constexpr int TextLengths[] = {0,    1,    59,   60,    61,    119,   659,   660,  661,
                               1320, 4000, 9000, 17940, 17999, 18000, 18001, 25000};

std::string residuesOf(int count, uint64_t salt) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "ACGTTGCA NNacgt-"[(i * 7 + salt) % 16];
  return text;
}

bool writeSaveFile(const std::string& path, int count, int length, uint8_t type) {
  std::vector<SequenceRecord> records(static_cast<std::size_t>(count));
  std::vector<const SequenceRecord*> pointers;
  for (int i = 0; i < count; ++i) {
    SequenceRecord& record = records[static_cast<std::size_t>(i)];
    const std::string residues = residuesOf(length - i, static_cast<uint64_t>(i));
    setLength(record, static_cast<int>(residues.size()) + 1);
    for (std::size_t p = 0; p < residues.size(); ++p)
      record.residues[p + 1] = static_cast<uint8_t>(residues[p]);
    record.name = "seq" + std::to_string(i + 1);
    record.type = type;
    pointers.push_back(&record);
  }
  ReplacementFile file;
  return file.open(path) && koru::writeSaveFile(file, pointers) && file.commit();
}

struct Prepared {
  std::vector<std::string> textFiles, saveFiles;
};

// The files INPUT and RESTORE are given, written afresh (a command may have changed them).
Prepared prepareFiles(const fs::path& directory) {
  Prepared prepared;
  for (int length : TextLengths) {
    const std::string name = "len" + std::to_string(length);
    std::ofstream(directory / name, std::ios::binary) << residuesOf(length, 3);
    prepared.textFiles.push_back(name);
  }
  const struct {
    const char* name;
    int count, length;
    uint8_t type;
  } saves[] = {{"full21", 21, 18000, 'N'}, {"three", 3, 700, 'P'}, {"one", 1, 18000, 'T'}};
  for (const auto& save : saves)
    if (writeSaveFile((directory / save.name).string(), save.count, save.length, save.type))
      prepared.saveFiles.push_back(save.name);
  // A database whose one entry GET turns into a sequence of 18,000 residues.
  std::ofstream(directory / "db.sin", std::ios::binary) << "LONG 0 18000 P\r\n";
  std::ofstream(directory / "db.sqn", std::ios::binary) << residuesOf(18000, 5);
  return prepared;
}

// Everything the commands wrote; the prepared files are written again.
void clearDirectory(const fs::path& directory) {
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(directory, ignored))
    fs::remove_all(entry.path(), ignored);
}

// Confines the process to `directory`; false when it cannot be done here.
bool confine(const fs::path& directory) {
  if (geteuid() != 0 && unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
  return chroot(directory.c_str()) == 0 && chdir("/") == 0;
}

[[noreturn]] void fail(const RandomKeyboard& keyboard, uint64_t seed, const std::string& what) {
  std::fflush(stdout);
  std::fprintf(stderr, "random_keys: after key %llu (seed %llu): %s\nthe last keys:",
               static_cast<unsigned long long>(keyboard.keysRead()),
               static_cast<unsigned long long>(seed), what.c_str());
  for (int key : keyboard.recentKeys())
    key < 0 ? std::fprintf(stderr, "\n ") : std::fprintf(stderr, " %d", key);
  std::fprintf(stderr, "\n");
  std::abort();
}

void printScreen(const Console& console) {
  for (int row = 1; row <= console.rows(); ++row) {
    std::string text;
    for (char c : console.rowText(row)) text += cp437Glyph(static_cast<uint8_t>(c));
    std::printf("%2d|%s\n", row, text.c_str());
  }
}

// Option w's start: more sequences than the rows, longer than the default limit.
void fillWholeTerminalWorkspace(Editor& editor) {
  constexpr int Count = 150;
  SequenceTable& table = editor.table;
  table.makeRoom(Count);
  for (int slot = 1; slot <= Count; ++slot) {
    auto record = std::make_unique<SequenceRecord>();
    const std::string residues = residuesOf(20000 + 37 * slot, static_cast<uint64_t>(slot));
    setLength(*record, static_cast<int>(residues.size()) + 1);
    std::copy(residues.begin(), residues.end(), record->residues.begin() + 1);
    record->name = "seq" + std::to_string(slot);
    table.slots[static_cast<std::size_t>(slot)] = std::move(record);
  }
  table.count = Count;
  editor.state.currentSequence = 1;
  redrawAll(editor, RedrawMode::Reset);
}

int runKeys(const fs::path& directory, bool wholeTerminal, uint64_t keys, uint64_t seed,
            uint64_t traceFrom) {
  const bool confined = confine(directory);
  if (!confined) {
    std::fprintf(stderr, "random_keys: cannot confine to the directory; no path characters\n");
    if (chdir(directory.c_str()) != 0) return EXIT_FAILURE;
  }
  const fs::path here = confined ? fs::path("/") : directory;
  setenv("PATH", "", 1);  // no printer program is found
  setenv("HOME", here.c_str(), 1);

  Prepared prepared = prepareFiles(here);
  ScriptClock clock;
  RandomKeyboard keyboard(seed, clock, prepared.textFiles, prepared.saveFiles, confined);
  FixedSystemResources system;
  Editor editor(keyboard, clock, system,
                wholeTerminal ? WorkspaceLimits{3000, 400000} : WorkspaceLimits());
  editor.wholeTerminal = wholeTerminal;
  editor.arguments = {wholeTerminal ? "ew" : "e"};
  if (!startEditor(editor, "/no/koru")) return EXIT_FAILURE;
  std::mt19937_64 sizes(seed);
  if (wholeTerminal) {
    fillWholeTerminalWorkspace(editor);
    // Now and then the terminal takes another size while the editor waits for a key.
    keyboard.beforeWait = [&] {
      if (sizes() % 150 != 0) return;
      requestScreenSize(editor, 60 + static_cast<int>(sizes() % 200),
                        20 + static_cast<int>(sizes() % 60));
    };
  }
  keyboard.beforeKey = [&](uint64_t read) {
    if (read < traceFrom) return;
    std::printf("before key %llu:\n", static_cast<unsigned long long>(read + 1));
    printScreen(editor.console);
  };
  const auto start = std::chrono::steady_clock::now();
  uint64_t checked = 0;
  while (keyboard.keysRead() < keys) {
    keyboard.markKeyLoop();
    processKey(editor, readLoopKey(editor));
    editor.state.quitRequested = false;  // QUIT would end the run; the workspace goes on
    if (const std::string fault = brokenInvariant(editor); !fault.empty())
      fail(keyboard, seed, fault);
    if (const std::string fault = screenDifference(editor); !fault.empty())
      fail(keyboard, seed, "the screen differs from a full redraw at " + fault);
    if (++checked % 20000 == 0) {  // what the commands wrote must not fill the disk
      clearDirectory(here);
      prepareFiles(here);
    }
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("random_keys: %llu keys (seed %llu) in %.1f s, %llu checks, %s\n",
              static_cast<unsigned long long>(keyboard.keysRead()),
              static_cast<unsigned long long>(seed), seconds,
              static_cast<unsigned long long>(checked),
              confined ? "confined" : "without path characters");
  return EXIT_SUCCESS;
}

}  // namespace
}  // namespace koru::fuzz

int main(int argc, char** argv) {
  const bool wholeTerminal = argc > 1 && std::string_view(argv[1]) == "w";
  if (wholeTerminal) {
    --argc;
    ++argv;
  }
  const uint64_t keys = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1000000;
  const uint64_t traceFrom = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : UINT64_MAX;
  const uint64_t seed =
      argc > 2 ? std::strtoull(argv[2], nullptr, 10) : static_cast<uint64_t>(time(nullptr));
  const koru::test::TempDir directory("koru-random-keys");  // the child ends by _Exit: kept for it
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    const int status =
        koru::fuzz::runKeys(directory.directory(), wholeTerminal, keys, seed, traceFrom);
    std::fflush(nullptr);
    std::_Exit(status);
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFSIGNALED(status)) {
    std::fprintf(stderr, "random_keys: ended by signal %d\n", WTERMSIG(status));
    return EXIT_FAILURE;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : EXIT_FAILURE;
}
