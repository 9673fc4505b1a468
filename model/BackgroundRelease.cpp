#include "model/BackgroundRelease.h"

#include <system_error>

namespace maplewick {

TBackgroundRelease::~TBackgroundRelease() {
    if (fWorker.joinable())
        fWorker.join();
}

void TBackgroundRelease::Release(std::shared_ptr<void> aObject) {
    // One free at a time: the one before is done long since, as a rule.
    if (fWorker.joinable())
        fWorker.join();
    try {
        fWorker = std::thread([object = std::move(aObject)]() mutable { object.reset(); });
    } catch (const std::system_error &) {
        // No thread to be had: the object was freed here and now, with the
        // function that did not start.
    }
}

} // namespace maplewick
