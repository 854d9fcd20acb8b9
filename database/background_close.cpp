#include "database/background_close.h"

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace koru {

namespace {

// The closing threads, kept until they have ended and been joined: a process that forks (a test
// that runs a pack in a child) must be able to wait until none runs, or the child may inherit a
// lock that one of them held.
class Closers {
 public:
  ~Closers() { joinAll(); }
  void add(std::thread thread, std::shared_ptr<std::atomic<bool>> done) {
    const std::lock_guard lock(mutex_);
    // Those that have ended are joined now, so that the list stays short.
    std::erase_if(closers_, [](Closer& closer) {
      if (!closer.done->load()) return false;
      closer.thread.join();
      return true;
    });
    closers_.push_back({std::move(thread), std::move(done)});
  }
  void joinAll() {
    std::vector<Closer> all;
    {
      const std::lock_guard lock(mutex_);
      all.swap(closers_);
    }
    for (Closer& closer : all) closer.thread.join();
  }

 private:
  struct Closer {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };
  std::mutex mutex_;
  std::vector<Closer> closers_;
};

Closers& closers() {
  static Closers all;
  return all;
}

}  // namespace

void closeInBackground(UniqueFd first, UniqueFd second) {
  // The thread takes no signals: they stay with the main thread, whose handlers expect them
  // there. It starts with the mask of the thread that starts it.
  sigset_t all;
  sigset_t previous;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &previous);
  try {
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([a = std::move(first), b = std::move(second), done]() mutable {
      a.close();
      b.close();
      done->store(true);
    });
    closers().add(std::move(thread), std::move(done));
  } catch (...) {
    // Not started (no thread or no memory for one): the files were closed with the work it was
    // given, and the pack that called is done all the same.
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

void waitForBackgroundCloses() {
  closers().joinAll();
}

}  // namespace koru
