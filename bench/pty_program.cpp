/*
 * Starts a child program on a pseudo-terminal and times its output. The constructor forks the
 * child and keeps its process id and the terminal's master side, which the other methods share
 * until the destructor ends both. Sending and settling meet in one read loop, which differs only
 * in when its clock starts. Output still pending when keys are sent counts towards their reply, so
 * let the program settle first.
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

namespace koru::bench {

using Clock = std::chrono::steady_clock;

PtyProgram::PtyProgram(const std::vector<std::string>& programAndArguments,
                       const std::string& directory, const std::string& term) {
  winsize size{};
  size.ws_col = 80;
  size.ws_row = 25;
  pid_ = forkpty(&fd_, nullptr, nullptr, &size);
  if (pid_ == 0) {
    // The child must never return from here, or it would go on as a second copy of the benchmark;
    // _exit also skips the parent's exit handlers.
    if (chdir(directory.c_str()) != 0) _exit(127);
    setenv("TERM", term.c_str(), 1);
    std::vector<char*> argv;
    for (const std::string& word : programAndArguments)
      argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  if (pid_ < 0) fd_ = -1;
}

PtyProgram::~PtyProgram() {
  if (pid_ > 0) {
    // Killing comes first because waitpid blocks until the child has ended; the wait then reaps
    // it.
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (fd_ >= 0) close(fd_);
}

PtyProgram::Reply PtyProgram::send(std::string_view keys, std::chrono::milliseconds quiet) {
  const auto start = Clock::now();
  std::size_t written = 0;
  // A write may take only part: of 10 bytes, 6 taken leave 4 for the next round.
  while (written < keys.size()) {
    const ssize_t n = write(fd_, keys.data() + written, keys.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return {};
    written += static_cast<std::size_t>(n);
  }
  return readUntilQuiet(start, quiet);
}

PtyProgram::Reply PtyProgram::settle(std::chrono::milliseconds quiet) {
  return readUntilQuiet(Clock::now(), quiet);
}

PtyProgram::Reply PtyProgram::readUntilQuiet(std::chrono::steady_clock::time_point start,
                                             std::chrono::milliseconds quiet) {
  Reply reply;
  auto last = start;
  char buffer[65536];
  for (;;) {
    pollfd events{fd_, POLLIN, 0};
    // The quiet time starts again after each chunk, so steady output keeps the loop going.
    const int ready = poll(&events, 1, static_cast<int>(quiet.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    const ssize_t n = read(fd_, buffer, sizeof buffer);
    if (n <= 0) break;
    reply.bytes += static_cast<std::size_t>(n);
    last = Clock::now();
  }
  // The final wait is left out: output at 5 and 12 ms with a quiet time of 60 returns near 72 but
  // reports 12.
  reply.settled = last - start;
  return reply;
}

bool programAvailable(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string directories = path ? path : "";
  std::size_t begin = 0;
  while (begin <= directories.size()) {
    // With no further colon, find gives npos and min cuts it to the text's end, so the last
    // directory is tried too.
    const std::size_t end = std::min(directories.find(':', begin), directories.size());
    const std::string candidate = directories.substr(begin, end - begin) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return true;
    begin = end + 1;
  }
  return false;
}

std::string programBesideThisOne(const std::string& name) {
  std::error_code error;
  // If the link cannot be read, the folder is empty and the bare name is returned.
  return (std::filesystem::read_symlink("/proc/self/exe", error).parent_path() / name).string();
}

}  // namespace koru::bench
