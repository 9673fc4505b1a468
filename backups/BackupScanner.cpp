#include "backups/BackupScanner.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace maplewick {

// Shared by the scanner and its thread; whichever lets go last frees it.
struct TBackupScanner::TState {
    std::atomic<bool> cancel{false};
    std::mutex lock;
    std::condition_variable ended;
    // Under lock:
    std::vector<TResult> results;
    TReady ready; // cleared when the scanner goes
    bool told = false;
    bool finished = false;
};

TBackupScanner::TBackupScanner(QStringList aFileNames, TReady aReady, TSummarise aSummarise)
    : fState(std::make_shared<TState>()) {
    fState->ready = std::move(aReady);
    if (!aSummarise)
        aSummarise = [](const QString &aFileName, const std::atomic<bool> &aCancel) {
            return SummariseBackup(aFileName, &aCancel);
        };
    std::thread([state = fState, files = std::move(aFileNames), summarise = std::move(aSummarise)] {
        for (qsizetype i = 0; i < files.size() && !state->cancel.load(); ++i) {
            TBackupSummary summary = summarise(files[i], state->cancel);
            const std::lock_guard guard(state->lock);
            if (state->cancel.load())
                break;
            state->results.push_back({i, std::move(summary)});
            if (!state->told && state->ready) {
                state->told = true;
                state->ready();
            }
        }
        const std::lock_guard guard(state->lock);
        state->finished = true;
        state->ended.notify_all();
    }).detach();
}

TBackupScanner::~TBackupScanner() {
    const std::lock_guard guard(fState->lock);
    fState->cancel.store(true);
    fState->ready = nullptr;
}

std::vector<TBackupScanner::TResult> TBackupScanner::Take() {
    const std::lock_guard guard(fState->lock);
    fState->told = false;
    return std::exchange(fState->results, {});
}

void TBackupScanner::Wait() {
    std::unique_lock guard(fState->lock);
    fState->ended.wait(guard, [this] { return fState->finished; });
}

} // namespace maplewick
