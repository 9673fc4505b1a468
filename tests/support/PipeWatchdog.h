#pragma once

// For tests of code that must never wait on a named pipe: when something
// still waits on the pipe after a while (an open() or read() that blocks),
// the watchdog opens and closes the pipe's writing end, which lets the
// reader go on (it reads nothing), and notes it. A fault then fails the
// test instead of hanging it.

#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace maplewick::test {

class TPipeWatchdog {
public:
    explicit TPipeWatchdog(const QString &aPipe, std::chrono::seconds aPatience = std::chrono::seconds(10))
        : fThread([this, pipe = QFile::encodeName(aPipe), aPatience](std::stop_token aStop) {
              std::mutex lock;
              std::condition_variable_any wake;
              std::unique_lock guard(lock);
              if (wake.wait_for(guard, aStop, aPatience, [] { return false; }) || aStop.stop_requested())
                  return;
              // Open the writing end again and again: each wakes one waiting reader.
              while (!aStop.stop_requested()) {
                  const int end = ::open(pipe.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                  if (end >= 0) {
                      fFired = true;
                      ::close(end);
                  }
                  wake.wait_for(guard, aStop, std::chrono::milliseconds(100), [] { return false; });
              }
          }) {}

    // True when something was found waiting on the pipe.
    bool Fired() const { return fFired; }

private:
    std::atomic<bool> fFired{false};
    std::jthread fThread; // last: stopped and joined first
};

} // namespace maplewick::test
