/*
 * Runs a script in a tmux server of its own and lets a test type at it and read its screen as
 * text. Each action starts a short-lived tmux client through run(), which finds the server by the
 * session's socket name and the pane by the fixed name koru. The waits capture the screen again
 * and again until a condition holds or time runs out. The constructor sets up the reaper before
 * the server starts, and the destructor asks for the pane's process before it ends the server.
 * Helpers that read /proc tell which processes still run.
 */
#include "tests/e2e/support/tmux_session.h"

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace koru::e2e {
namespace {

struct Result {
  int status = -1;  // exit status, -1 when the program could not be run
  std::string output;
};

// Runs a program (found on PATH) with the given environment; standard input and error are
// /dev/null, standard output is returned.
Result run(const std::vector<std::string>& argv, const std::vector<std::string>& environment) {
  // The arrays point into the caller's strings, which outlive the spawn call, and each ends with
  // the null pointer that exec requires.
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<char*> env;
  for (const std::string& e : environment) env.push_back(const_cast<char*>(e.c_str()));
  env.push_back(nullptr);

  int out[2];
  // Close-on-exec keeps both pipe ends out of the child; the copy made on descriptor 1 does not
  // carry the flag and stays open.
  if (pipe2(out, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  // Returns an error number and does not set errno, hence the test against 0 below.
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  // Must come before the reading: while this process holds a write end itself, read never reports
  // the end of the output.
  close(out[1]);
  Result result;
  if (spawned != 0) {
    close(out[0]);
    return result;
  }
  char buffer[4096];
  ssize_t n;
  // Read to the end first and wait for the child afterwards. The other way round, a child with
  // more output than the pipe holds would block for ever.
  while ((n = read(out[0], buffer, sizeof buffer)) > 0)
    result.output.append(buffer, static_cast<std::size_t>(n));
  close(out[0]);
  result.status = exitStatus(pid);
  return result;
}

// The environment of tmux itself.
std::vector<std::string> tmuxEnvironment() {
  std::vector<std::string> environment = toolEnvironment();
  // tmux hands the pane's command line to this shell, and quote() writes for sh.
  environment.push_back("SHELL=/bin/sh");
  // Has to name the same folder as the unlink in the destructor, which builds the socket's path
  // from it.
  environment.push_back("TMUX_TMPDIR=" + variable("TMUX_TMPDIR", "/tmp"));
  return environment;
}

// A newline at the end adds no empty row, but empty lines in between are kept: "a\n\nb\n" gives
// three rows. Empty text gives none.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) result.push_back(line);
  return result;
}

struct ProcessStatus {
  pid_t pid = 0;
  char state = '?';
  pid_t parent = 0;
  pid_t session = 0;
};

// Every process of the machine, as /proc tells it.
std::vector<ProcessStatus> processes() {
  std::vector<ProcessStatus> found;
  for (const pid_t pid : processIds()) {
    // A process may end between the listing and this read; its text is then empty and the check
    // below passes over it.
    const std::string text = processFile("/proc/" + std::to_string(pid) + "/stat");
    const std::size_t end = text.rfind(')');  // after the command name, which may hold blanks
    if (end == std::string::npos) continue;
    std::istringstream fields(text.substr(end + 1));
    ProcessStatus process;
    process.pid = pid;
    pid_t group = 0;
    // From "7 (a) b) S 1 7 7" the text after the last parenthesis gives state S, parent 1, group 7
    // and session 7. The group is read only to get past it.
    fields >> process.state >> process.parent >> group >> process.session;
    if (fields) found.push_back(process);
  }
  return found;
}

}  // namespace

// A variable that is set but empty counts as set: the fallback is for an absent one.
std::string variable(const char* name, const char* otherwise) {
  const char* value = std::getenv(name);
  return value ? value : otherwise;
}

std::vector<std::string> toolEnvironment() {
  return {"PATH=" + variable("PATH", "/usr/bin:/bin"), "HOME=" + variable("HOME", "/"),
          "LANG=C.UTF-8", "LC_ALL=C.UTF-8"};
}

// Folds both ways of ending into one number as a shell does: exit 3 gives 3, death by SIGKILL (9)
// gives 137. A wait broken off by a signal is taken up again.
int exitStatus(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::vector<pid_t> processIds() {
  std::vector<pid_t> ids;
  DIR* proc = opendir("/proc");
  if (!proc) return ids;
  while (const dirent* entry = readdir(proc)) {
    // Names that are no number, such as "self", turn into 0 and are dropped.
    const pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
    if (pid > 0) ids.push_back(pid);
  }
  closedir(proc);
  return ids;
}

// The returned function keeps a view, not a copy: the text must live as long as the function is
// used.
std::function<bool(const std::vector<std::string>&)> holdsText(std::string_view text) {
  return [text](const std::vector<std::string>& rows) {
    for (const std::string& line : rows)
      if (line.find(text) != std::string::npos) return true;
    return false;
  };
}

// Rows count from 1, as on the screen. A row the capture does not have gives false, so a wait goes
// on instead of reading out of range. The text is held as a view here too.
std::function<bool(const std::vector<std::string>&)> rowHolds(int r, std::string_view text) {
  return [r, text](const std::vector<std::string>& rows) {
    return r >= 1 && r <= static_cast<int>(rows.size()) &&
           rows[r - 1].find(text) != std::string::npos;
  };
}

// Reads until the end because files in /proc report a size of 0. A file that cannot be opened, or
// a read that fails midway, gives an empty string and no partial text.
std::string processFile(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "";
  std::string text;
  char buffer[4096];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) > 0)
    text.append(buffer, static_cast<std::size_t>(n));
  close(fd);
  return n < 0 ? "" : text;
}

bool tmuxAvailable() {
  // tmux is tried once per process; later calls reuse the answer.
  static const bool available = run({"tmux", "-V"}, tmuxEnvironment()).status == 0;
  return available;
}

std::string koruPath() {
  return variable("KORU_BINARY", "");
}

// Nothing is special to sh within single quotes but the quote itself, so each one closes the
// string, adds an escaped quote and opens it again: it's becomes 'it'\''s'. An empty word becomes
// '' and remains an argument.
std::string TmuxSession::quote(std::string_view word) {
  std::string quoted = "'";
  for (char c : word) {
    if (c == '\'')
      quoted += "'\\''";
    else
      quoted += c;
  }
  return quoted + "'";
}

std::string TmuxSession::command(const std::vector<std::string>& programAndArguments) {
  std::string line;
  for (const std::string& word : programAndArguments) {
    if (!line.empty()) line += ' ';
    line += quote(word);
  }
  return line;
}

TmuxSession::TmuxSession(const std::string& script, TmuxOptions options) {
  static std::atomic<int> counter{0};
  // The process id keeps tests running in parallel apart, the counter keeps several sessions of
  // one test apart.
  socket_ = "koru-e2e-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
  // Set up before the server exists, so that there is no moment when a killed test would leave a
  // server behind without a reaper.
  reaper_ = LeftoverReaper("tmux -L " + quote(socket_) + " -f /dev/null kill-server; rm -rf " +
                           quote(home_.directory()));
  if (options.directory.empty()) options.directory = home_.directory();
  // env -i drops what tmux and the test's own environment would pass on. exec leaves no extra
  // shell in between, so panePid() is the shell that runs the script, or the program itself if the
  // script uses exec.
  std::string program =
      "exec env -i PATH=/usr/local/bin:/usr/bin:/bin HOME=" + quote(home_.directory()) +
      " LANG=C.UTF-8 TERM=" + quote(options.term);
  // Placed after the fixed variables, so an option with the same name, say HOME, wins.
  for (const std::string& assignment : options.environment) program += " " + quote(assignment);
  program += " /bin/sh -c " + quote(script);
  // The pane stays when the script ends, so that its last screen and status can be read.
  std::vector<std::string> arguments = {"start-server", ";", "set-option",  "-g", "remain-on-exit",
                                        "on",           ";", "new-session", "-d", "-s",
                                        "koru"};
  // A detached session has no terminal to take its size from, so it is given here.
  for (const std::string& size : {std::string("-x"), std::to_string(options.columns),
                                  std::string("-y"), std::to_string(options.rows)})
    arguments.push_back(size);
  if (!options.directory.empty()) {
    arguments.push_back("-c");
    arguments.push_back(options.directory);
  }
  arguments.push_back(program);
  // One call carries the whole chain, so remain-on-exit is in force before the pane is made, and
  // even a script that ends at once leaves its screen.
  tmux(arguments);
}

TmuxSession::~TmuxSession() {
  // The pane's programs run in a session of their own, led by the pane's first process. A
  // program that keeps the user's work when its terminal closes (a rescue file) may still be
  // writing once the server has gone: wait for it, so that the test's folder has settled.
  const pid_t leader = panePid();
  // The leader had to be asked for before this: without a server panePid() gives 0, and the wait
  // below would be skipped.
  tmux({"kill-server"});
  if (leader > 0)
    pollUntil(
        [leader] {
          const std::vector<ProcessStatus> all = processes();
          // A zombie has finished its work and counts as ended, since it stays listed until its
          // parent collects it.
          return std::none_of(all.begin(), all.end(), [&](const ProcessStatus& process) {
            return process.session == leader && process.state != 'Z';
          });
        },
        10s, 10ms);
  unlink((variable("TMUX_TMPDIR", "/tmp") + "/tmux-" + std::to_string(getuid()) + "/" + socket_)
             .c_str());
}

// The configuration file is /dev/null, so a user's own tmux settings do not apply. Only the output
// comes back: a command that fails shows itself as an empty string.
std::string TmuxSession::tmux(std::vector<std::string> arguments) const {
  std::vector<std::string> argv = {"tmux", "-u", "-L", socket_, "-f", "/dev/null"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return run(argv, tmuxEnvironment()).output;
}

void TmuxSession::sendKeys(std::initializer_list<std::string_view> keyNames) {
  sendKeys(std::vector<std::string>(keyNames.begin(), keyNames.end()));
}

// Words are tmux key names such as Home or M-s; a word that names no key is sent as its
// characters.
void TmuxSession::sendKeys(const std::vector<std::string>& keyNames) {
  std::vector<std::string> arguments = {"send-keys", "-t", "koru"};
  arguments.insert(arguments.end(), keyNames.begin(), keyNames.end());
  tmux(arguments);
}

void TmuxSession::typeText(std::string_view text) {
  // With -l the text is literal: "Home" types four letters and does not press the key.
  tmux({"send-keys", "-t", "koru", "-l", std::string(text)});
}

void TmuxSession::paste(std::string_view text) {
  tmux({"set-buffer", "-b", "koru-paste", "--", std::string(text)});
  // -p adds the bracketed paste marks if the program has asked for them, -r keeps newlines as they
  // are instead of turning them into carriage returns, and -d deletes the buffer afterwards.
  tmux({"paste-buffer", "-d", "-p", "-r", "-b", "koru-paste", "-t", "koru"});
}

void TmuxSession::resize(int columns, int rows) {
  tmux({"resize-window", "-t", "koru", "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

// tmux leaves out blanks at the end of a row, so a row can be compared with its bare text. With
// `colours` the rows hold escape sequences too, and a search for plain text may miss.
std::vector<std::string> TmuxSession::screen(bool colours) const {
  std::vector<std::string> arguments = {"capture-pane", "-p", "-t", "koru"};
  if (colours) arguments.push_back("-e");
  return lines(tmux(arguments));
}

// Captures the screen anew at each call, so two calls may see different screens; use one screen()
// to compare rows with each other.
std::string TmuxSession::row(int r) const {
  const std::vector<std::string> rows = screen();
  return r >= 1 && r <= static_cast<int>(rows.size()) ? rows[r - 1] : std::string();
}

// Begins with a newline so that the rows line up below a failure message; the numbers are those
// row() takes.
std::string TmuxSession::screenText() const {
  std::string text = "\n";
  int r = 0;
  for (const std::string& line : screen()) {
    ++r;
    text += (r < 10 ? " " : "") + std::to_string(r) + "|" + line + "\n";
  }
  return text;
}

std::vector<std::string> TmuxSession::history() const {
  // -S - starts at the oldest line kept, and -J joins lines that were wrapped at the pane's edge.
  return lines(tmux({"capture-pane", "-p", "-J", "-S", "-", "-t", "koru"}));
}

std::vector<std::string> TmuxSession::normalScreen() const {
  // While a program uses the alternate screen, -a reads the normal one that tmux has put aside.
  // Otherwise nothing is put aside and the visible screen is the normal one.
  if (format("alternate_on") != "1") return screen();
  return lines(tmux({"capture-pane", "-p", "-a", "-t", "koru"}));
}

bool TmuxSession::waitUntil(const std::function<bool(const std::vector<std::string>&)>& condition,
                            std::chrono::milliseconds within) const {
  return waitUntil([this] { return screen(); }, condition, within);
}

bool TmuxSession::waitUntil(const std::function<std::vector<std::string>()>& capture,
                            const std::function<bool(const std::vector<std::string>&)>& condition,
                            std::chrono::milliseconds within) const {
  // The capture is inside the polled function, so each check sees a fresh screen.
  return pollUntil([&] { return condition(capture()); }, within);
}

bool TmuxSession::waitForText(std::string_view text, std::chrono::milliseconds within) const {
  return waitUntil(holdsText(text), within);
}

bool TmuxSession::waitForNormalScreenText(std::string_view text,
                                          std::chrono::milliseconds within) const {
  return waitUntil([this] { return normalScreen(); }, holdsText(text), within);
}

bool TmuxSession::waitForRow(int r, std::string_view text, std::chrono::milliseconds within) const {
  return waitUntil(rowHolds(r, text), within);
}

std::string TmuxSession::format(std::string_view name) const {
  std::string value = tmux({"display-message", "-p", "-t", "koru", "#{" + std::string(name) + "}"});
  while (!value.empty() && (value.back() == '\n' || value.back() == '\r')) value.pop_back();
  return value;
}

// Relies on remain-on-exit, which keeps the dead pane there to be asked. Gives the number
// exitStatus() would: 143 for an end by SIGTERM (15). No value means that it still ran when the
// time was up.
std::optional<int> TmuxSession::waitForExit(std::chrono::milliseconds within) const {
  if (!pollUntil([this] { return format("pane_dead") == "1"; }, within)) return std::nullopt;
  const std::string signal = format("pane_dead_signal");
  if (!signal.empty() && signal != "0") return 128 + std::atoi(signal.c_str());
  return std::atoi(format("pane_dead_status").c_str());
}

// 0 when tmux gives no answer, so callers check for a value above 0.
pid_t TmuxSession::panePid() const {
  return static_cast<pid_t>(std::atoi(format("pane_pid").c_str()));
}

// Finds a direct child of the pane's first process, not a grandchild; with several, the first in
// the order of /proc. Empty if none appears in time.
std::optional<pid_t> TmuxSession::childPid(std::chrono::milliseconds within) const {
  const pid_t parent = panePid();
  std::optional<pid_t> child;
  pollUntil(
      [&] {
        for (const ProcessStatus& process : processes())
          if (process.parent == parent) {
            child = process.pid;
            return true;
          }
        return false;
      },
      within);
  return child;
}

}  // namespace koru::e2e
