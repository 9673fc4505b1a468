#pragma once

// Summarises backups one after the other on a thread of its own, so that a
// window listing many or large backups opens at once and fills in their
// figures as they come. The thread owns everything it touches (the names,
// the flag that stops it, the summaries not yet taken), so the scanner can
// be destroyed at any moment without waiting: a read in progress ends at its
// next block, and a thread stuck where no flag reaches it (an open() on a
// hung network share) finishes on its own later and is then gone.

#include "backups/BackupSummary.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace maplewick {

class TBackupScanner {
public:
    // Called on the scanner's thread when summaries wait to be taken; not
    // again until Take() was called, and never once the scanner is destroyed.
    using TReady = std::function<void()>;
    // What a file's summary is made by (SummariseBackup unless told).
    using TSummarise =
        std::function<TBackupSummary(const QString &aFileName, const std::atomic<bool> &aCancel)>;

    struct TResult {
        qsizetype index; // in the list of names
        TBackupSummary summary;
    };

    TBackupScanner(QStringList aFileNames, TReady aReady, TSummarise aSummarise = {});
    // Tells the thread to stop and returns at once.
    ~TBackupScanner();
    TBackupScanner(const TBackupScanner &) = delete;
    TBackupScanner &operator=(const TBackupScanner &) = delete;

    // The summaries made since the last call, in list order.
    std::vector<TResult> Take();

    // Waits until every file is summarised (for tests and benchmarks).
    void Wait();

private:
    struct TState;
    std::shared_ptr<TState> fState;
};

} // namespace maplewick
