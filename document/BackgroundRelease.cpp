#include "document/BackgroundRelease.h"

#include <QTimer>

#include <system_error>

namespace maplewick {

TBackgroundRelease::~TBackgroundRelease() {
    if (fWorker.joinable())
        fWorker.join();
}

void TBackgroundRelease::Release(std::shared_ptr<void> aObject) {
    fWaiting.push_back(std::move(aObject));
    if (fWaiting.size() == 1)
        QTimer::singleShot(0, &fContext, [this] { Start(); });
}

void TBackgroundRelease::Start() {
    // One free at a time: the one before is done long since, as a rule.
    if (fWorker.joinable())
        fWorker.join();
    try {
        fWorker = std::thread([objects = std::move(fWaiting)]() mutable { objects.clear(); });
    } catch (const std::system_error &) {
        // No thread to be had: the objects were freed here and now, with
        // the function that did not start.
    }
    fWaiting.clear();
}

} // namespace maplewick
