#pragma once

// Summarises backups one after the other on a thread of its own, so that a
// window listing large backups opens at once and fills in their figures as
// they come. Destroying the scanner stops it (a read in progress ends at its
// next block) and waits for the thread.

#include "backups/BackupSummary.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>

class QThread;

namespace maplewick {

class TBackupScanner {
public:
    // aDone is called on the scanner's thread, once per file in list order.
    using TDone = std::function<void(qsizetype aIndex, const TBackupSummary &aSummary)>;

    TBackupScanner(QStringList aFileNames, TDone aDone);
    ~TBackupScanner();
    TBackupScanner(const TBackupScanner &) = delete;
    TBackupScanner &operator=(const TBackupScanner &) = delete;

    // Waits until every file is summarised (for tests and benchmarks).
    void Wait();

private:
    std::atomic<bool> fCancel{false};
    std::unique_ptr<QThread> fThread;
};

} // namespace maplewick
