// The entry of koru: the editor on the terminal it is started in.

#include <malloc.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/key_loop.h"
#include "app/startup.h"
#include "editor/command_line.h"
#include "editor/editor.h"
#include "editor/screen_size.h"
#include "files/rescue_file.h"
#include "platform/cp437.h"
#include "platform/key_decoder.h"
#include "platform/long_options.h"
#include "platform/system_resources.h"
#include "platform/terminal_session.h"
#include "realign/child_process.h"

namespace {

using namespace koru;

constexpr std::string_view Usage =
    "Usage: koru [letters] [FILE]\n"
    "The sequence alignment editor, full screen in an 80 x 25 terminal.\n"
    "  e  straight to the editing screen, without the banner (first argument only)\n"
    "  w  the whole terminal, and as many sequences, as long, as memory holds\n"
    "     (first argument only): koru ew aln.sto\n"
    "  c  monochrome colours\n"
    "  f  rename and renumbering redraw the whole screen\n"
    "  a  match lines get a blank name\n"
    "  r  residues in colour: each base, and the amino acids by their group\n"
    "Letters go together in one argument or stand apart: koru ec\n"
    "FILE, a save file or an alignment, is opened at the start: koru e aln.fasta\n"
    "In koru, F3 shows the help pages and F10 quits. More in man koru.\n";

std::string programPath(const char* argument0) {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) return self.string();
  return std::filesystem::absolute(argument0, error).string();
}

// A console row as UTF-8, without its trailing blanks.
std::string rowAsText(const Console& console, int row) {
  std::string bytes = console.rowText(row);
  bytes.erase(bytes.find_last_not_of(' ') + 1);
  std::string text;
  for (char c : bytes) text += cp437Glyph(static_cast<uint8_t>(c));
  return text;
}

// What the console shows from row 1 to its last written row, for the normal screen.
void printConsoleLines(const Console& console) {
  int last = console.rows();
  while (last > 0 && rowAsText(console, last).empty()) --last;
  for (int row = 1; row <= last; ++row) std::printf("%s\n", rowAsText(console, row).c_str());
}

int runEditor(TerminalSession& terminal, int argc, char** argv, const char* term) {
  RealSystemResources system;
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const bool wholeTerminal = firstArgumentHasOption(arguments, 'w');
  Editor editor(terminal, terminal, system,
                wholeTerminal ? WholeTerminalLimits : WorkspaceLimits());
  editor.wholeTerminal = wholeTerminal;
  if (wholeTerminal) {
    requestScreenSize(editor, terminal.terminalColumns(), terminal.terminalRows());
    takeRequestedScreenSize(editor);
    terminal.setResizeHandler(
        [&editor](int columns, int rows) { requestScreenSize(editor, columns, rows); });
  }
  terminal.show(editor.console);
  editor.arguments = arguments;
  editor.colourScreen = terminalShowsColour(term);
  editor.homeDirectories = homeDirectories();
  if (!startEditor(editor, programPath(argv[0]))) {  // not even one sequence fits in memory
    terminal.close();
    printConsoleLines(editor.console);
    return EXIT_SUCCESS;
  }
  // Ended from outside (the terminal closed, SIGHUP, SIGTERM): a changed workspace is kept.
  // An aligner that runs is ended too: nothing is left behind.
  terminal.setEndHandler([&editor] {
    endRunningChildren();
    return rescueReport(rescueWorkspace(editor));
  });
  keyLoop(editor);
  terminal.setEndHandler(nullptr);
  terminal.setResizeHandler(nullptr);

  std::error_code directoryError;
  if (!editor.startDirectory.empty())
    std::filesystem::current_path(editor.startDirectory, directoryError);
  terminal.close();  // in every case, before any report
  finishEditor(editor);
  if (directoryError) {
    std::fprintf(stderr, "koru: cannot return to the directory %s: %s\n",
                 printable(editor.startDirectory).c_str(), directoryError.message().c_str());
    return EXIT_FAILURE;
  }
  std::printf("KORU ver 1.09e.\n");
  return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
  // One heap for every thread: the records a reader's threads make are given back to it, and the
  // sequences made of them take that memory again instead of new pages.
  mallopt(M_ARENA_MAX, 1);
  if (const auto answer = answerLongOption({argv + 1, argv + argc}, "koru", Usage))
    return printAnswer(*answer);
  // A write beyond the file-size limit fails with EFBIG, and the command's own error path runs.
  std::signal(SIGXFSZ, SIG_IGN);
  const char* term = std::getenv("TERM");
  TerminalSession terminal(keyDialectFor(term ? term : ""));
  terminal.allowRowMoves(terminalMovesRows(term ? term : ""));
  terminal.setMultiplexer(
      terminalIsMultiplexer(term ? term : "", std::getenv("TMUX") || std::getenv("STY")));
  if (!isatty(STDOUT_FILENO) || !terminal.open()) {
    std::fprintf(stderr, "koru: the standard input and output must be a terminal\n");
    return EXIT_FAILURE;
  }
  try {
    return runEditor(terminal, argc, argv, term ? term : "");
  } catch (const std::exception& e) {
    terminal.close();
    std::fprintf(stderr, "koru: %s\n", e.what());
    return EXIT_FAILURE;
  }
}
