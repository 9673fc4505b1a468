#pragma once

// Frees what it is handed on a thread of its own. A diary of a hundred
// thousand days takes half a second to free, object by object; the window
// that lets go of it (New, Open, closing) would stand still that long. The
// object must be out of every other hand: nothing may point into it any
// more (implicitly shared texts and pictures may still be shared, their
// counts are atomic). The destructor waits for a free still running.

#include <memory>
#include <thread>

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

    std::thread fWorker;
};

} // namespace maplewick
