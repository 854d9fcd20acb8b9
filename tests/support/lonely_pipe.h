#pragma once
// A named pipe that nobody holds open at its other end, for the tests that a command never waits
// for that end. Should the command wait all the same, a watchdog opens the other end after a few
// seconds, so that the test fails instead of hanging.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace koru::test {

class LonelyPipe {
 public:
  enum class End { Reader, Writer };  // the end that nobody holds

  LonelyPipe(std::string path, End missing) : path_(std::move(path)) {
    if (mkfifo(path_.c_str(), 0600) != 0) throw std::runtime_error("cannot make a pipe");
    watchdog_ = std::thread([this, missing] {
      std::unique_lock lock(mutex_);
      if (stop_.wait_for(lock, std::chrono::seconds(3), [this] { return stopping_; })) return;
      waited_ = true;
      if (missing == End::Reader) {
        // Kept open, so that the writes that follow have somewhere to go.
        otherEnd_ = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
      } else {
        // Closed at once, so that the reader then meets the end of the pipe.
        const int writer = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) ::close(writer);
      }
    });
  }
  ~LonelyPipe() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    stop_.notify_one();
    watchdog_.join();
    if (otherEnd_ >= 0) ::close(otherEnd_);
  }
  LonelyPipe(const LonelyPipe&) = delete;
  LonelyPipe& operator=(const LonelyPipe&) = delete;

  const std::string& path() const { return path_; }
  // True when the command waited for the other end, so that the watchdog had to open it.
  bool waitedForTheOtherEnd() {
    std::lock_guard lock(mutex_);
    return waited_;
  }

 private:
  std::string path_;
  std::mutex mutex_;
  std::condition_variable stop_;
  bool stopping_ = false;
  bool waited_ = false;
  int otherEnd_ = -1;
  std::thread watchdog_;
};

}  // namespace koru::test
