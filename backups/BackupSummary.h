#pragma once

// What the backups window says about each backup: whether it reads, and
// how many filled days it holds up to which. Reading a backup is a plain
// read of the file (a backup is only ever read); a cancellation flag stops
// a long read at once.

#include "model/UnitDiary.h"

#include <QDate>
#include <QString>

#include <atomic>

namespace maplewick {

struct TBackupSummary {
    bool readable = false; // the whole file was read
    QString problem;       // why not: "the file is empty", the reader's reason
    int filledDays = 0;    // of the days read
    QDate lastFilledDay;   // null when none
};

// The summary of an open diary (aReadable: whether its file read whole).
TBackupSummary SummariseDiary(const TDiary &aDiary, bool aReadable, const QString &aProblem = {});

// Reads the backup into aDiary (a new diary): true when the whole file was
// read; aProblem then stays empty, else it says why. Stops early, returning
// false, when aCancel becomes true.
bool ReadBackup(const QString &aFileName, TDiary &aDiary, QString &aProblem,
                const std::atomic<bool> *aCancel = nullptr);

// ReadBackup and SummariseDiary; the days are not kept.
TBackupSummary SummariseBackup(const QString &aFileName, const std::atomic<bool> *aCancel = nullptr);

} // namespace maplewick
