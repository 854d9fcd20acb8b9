/*
 * Runs a program on a pseudo-terminal and times its output from the master side. The constructor
 * forks the child, and the sending and settling calls all end in one read loop, which counts bytes
 * and notes when the last one came. Output not read by one call stays queued and is counted by the
 * next, so settle before timing a key. The process id and descriptor are shared by all methods,
 * and -1 marks either as absent.
 */
#include "bench/pty_program.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace koru::bench {

using Clock = std::chrono::steady_clock;

PtyProgram::PtyProgram(const std::vector<std::string>& programAndArguments,
                       const std::string& directory, const std::string& term,
                       TerminalSize terminalSize) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(terminalSize.columns);
  size.ws_row = static_cast<unsigned short>(terminalSize.rows);
  // Taken before the fork, so firstScreen's time includes the fork and the exec.
  started_ = Clock::now();
  pid_ = forkpty(&fd_, nullptr, nullptr, &size);
  if (pid_ == 0) {
    // The child leaves with _exit, so it neither runs the parent's exit handlers nor flushes its
    // copied stdio buffers.
    if (chdir(directory.c_str()) != 0) _exit(127);
    setenv("TERM", term.c_str(), 1);
    std::vector<char*> argv;
    for (const std::string& word : programAndArguments)
      argv.push_back(const_cast<char*>(word.c_str()));
    // execvp finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  if (pid_ < 0) fd_ = -1;
}

PtyProgram::~PtyProgram() {
  // The test matters: kill with -1 would signal every process it may. The kill comes before the
  // wait, which would otherwise last until the program ended by itself.
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (fd_ >= 0) close(fd_);
}

bool PtyProgram::write(std::string_view keys) {
  std::size_t written = 0;
  while (written < keys.size()) {
    // The terminal may take only part of the keys, so the rest is offered again from `written`.
    const ssize_t n = ::write(fd_, keys.data() + written, keys.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    written += static_cast<std::size_t>(n);
  }
  return true;
}

PtyProgram::Reply PtyProgram::send(std::string_view keys, std::chrono::milliseconds quiet) {
  const auto start = Clock::now();
  if (!write(keys)) return {};
  return readUntil(start, "", quiet, NoPatienceLimit);
}

PtyProgram::Reply PtyProgram::sendUntil(std::string_view keys, std::string_view lastText,
                                        std::chrono::milliseconds quiet,
                                        std::chrono::milliseconds patience) {
  const auto start = Clock::now();
  if (!write(keys)) return {};
  return readUntil(start, lastText, quiet, patience);
}

PtyProgram::Reply PtyProgram::settle(std::chrono::milliseconds quiet) {
  return readUntil(Clock::now(), "", quiet, NoPatienceLimit);
}

PtyProgram::Reply PtyProgram::firstScreen(std::string_view lastText,
                                          std::chrono::milliseconds quiet,
                                          std::chrono::milliseconds patience) {
  return readUntil(started_, lastText, quiet, patience);
}

// `patience` counts only until `lastText` is seen; after that, or with an empty text, a program
// that never falls quiet is read without limit.
PtyProgram::Reply PtyProgram::readUntil(Clock::time_point start, std::string_view lastText,
                                        std::chrono::milliseconds quiet,
                                        std::chrono::milliseconds patience) {
  Reply reply;
  auto last = start;
  const auto deadline = start + patience;
  std::string tail;  // the end of what came, enough to find `lastText` across two reads
  bool seen = lastText.empty();
  char buffer[65536];
  for (;;) {
    const auto now = Clock::now();
    if (!seen && now >= deadline) break;
    // Rounded up: 0.4 ms left waits 1 ms, where 0 would end the read early.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
    pollfd events{fd_, POLLIN, 0};
    // Each pass starts a new wait, so `quiet` is measured from the latest output.
    const int ready = poll(&events, 1, static_cast<int>(seen ? quiet.count() : left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    const ssize_t n = read(fd_, buffer, sizeof buffer);
    if (n <= 0) break;
    reply.bytes += static_cast<std::size_t>(n);
    last = Clock::now();
    if (!seen) {
      tail.append(buffer, static_cast<std::size_t>(n));
      seen = tail.find(lastText) != std::string::npos;
      // A match split across reads has at most size - 1 bytes in the earlier one, so this much
      // tail suffices.
      if (tail.size() > lastText.size()) tail.erase(0, tail.size() - lastText.size());
    }
  }
  // Leaves out the final quiet wait; zero if nothing came.
  reply.settled = last - start;
  return reply;
}

ResidentMemory PtyProgram::memory() const {
  ResidentMemory memory;
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  std::string field;
  double kilobytes = 0;
  while (status >> field) {
    // The file counts in kB: 12 becomes 12288 bytes. Without the file both values stay 0.
    if (field == "VmRSS:" && status >> kilobytes) memory.now = kilobytes * 1024;
    if (field == "VmHWM:" && status >> kilobytes) memory.peak = kilobytes * 1024;
  }
  return memory;
}

bool PtyProgram::running() {
  if (pid_ <= 0) return false;
  if (waitpid(pid_, nullptr, WNOHANG) == 0) return true;
  // The kernel may reuse a reaped id, so forgetting it keeps later signals and the destructor from
  // hitting another process.
  pid_ = -1;  // reaped
  return false;
}

void PtyProgram::signal(int number) const {
  if (pid_ > 0) kill(pid_, number);
}

bool programAvailable(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string directories = path ? path : "";
  std::size_t begin = 0;
  // With "/a:/b" `begin` goes 0, 3, 6 and stops past size 5, so the last directory is tried too.
  while (begin <= directories.size()) {
    const std::size_t end = std::min(directories.find(':', begin), directories.size());
    const std::string candidate = directories.substr(begin, end - begin) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return true;
    begin = end + 1;
  }
  return false;
}

std::string programBesideThisOne(const std::string& name) {
  std::error_code error;
  // If the link can't be read the path is empty and the bare name is returned.
  return (std::filesystem::read_symlink("/proc/self/exe", error).parent_path() / name).string();
}

}  // namespace koru::bench
