#include "database/background_close.h"

#include <pthread.h>
#include <signal.h>

#include <thread>
#include <utility>

namespace koru {

void closeInBackground(UniqueFd first, UniqueFd second) {
  // The thread takes no signals: they stay with the main thread, whose handlers expect them
  // there. It starts with the mask of the thread that starts it.
  sigset_t all;
  sigset_t previous;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &previous);
  try {
    std::thread([a = std::move(first), b = std::move(second)]() mutable {
      a.close();
      b.close();
    }).detach();
  } catch (...) {
    // Not started (no thread or no memory for one): the files were closed with the work it was
    // given, and the pack that called is done all the same.
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

}  // namespace koru
