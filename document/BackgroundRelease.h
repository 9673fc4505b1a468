#pragma once

// Frees what a window lets go of on a thread of its own. A diary of a hundred
// thousand days takes half a second to free, object by object; the window
// that lets go of it (New, Open, closing) would stand still that long. The
// free starts once the window's event loop runs again: a command that reads
// another diary right after does so first, with the memory allocator to
// itself (freeing beside a read makes both slower than one after the other).
//
// What is handed over must be out of every other hand: nothing may point
// into it any more (its implicitly shared texts and pictures may still be
// shared; their counts are atomic). The destructor waits for a free still
// running and frees what has not started.

#include <QObject>

#include <memory>
#include <thread>
#include <vector>

namespace maplewick {

class TBackgroundRelease {
public:
    TBackgroundRelease() = default;
    ~TBackgroundRelease();
    TBackgroundRelease(const TBackgroundRelease &) = delete;
    TBackgroundRelease &operator=(const TBackgroundRelease &) = delete;

    template <class T> void Release(std::unique_ptr<T> aObject) {
        if (aObject)
            Release(std::shared_ptr<void>(std::move(aObject)));
    }

private:
    void Release(std::shared_ptr<void> aObject);
    // Frees what is waiting, on the worker thread.
    void Start();

    std::vector<std::shared_ptr<void>> fWaiting;
    std::thread fWorker;
    // The queued start goes with this object.
    QObject fContext;
};

} // namespace maplewick
