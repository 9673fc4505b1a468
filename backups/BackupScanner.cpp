#include "backups/BackupScanner.h"

#include <QThread>

namespace maplewick {

TBackupScanner::TBackupScanner(QStringList aFileNames, TDone aDone) {
    fThread.reset(QThread::create([this, files = std::move(aFileNames), done = std::move(aDone)] {
        for (qsizetype i = 0; i < files.size() && !fCancel.load(); ++i) {
            const TBackupSummary summary = SummariseBackup(files[i], &fCancel);
            if (!fCancel.load())
                done(i, summary);
        }
    }));
    fThread->start(QThread::LowPriority);
}

TBackupScanner::~TBackupScanner() {
    fCancel.store(true);
    fThread->wait();
}

void TBackupScanner::Wait() {
    fThread->wait();
}

} // namespace maplewick
