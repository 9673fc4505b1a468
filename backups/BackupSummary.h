#pragma once

// What the backups window says about each backup: whether it reads, and
// how many filled days it holds up to which. Reading a backup is a plain
// read of the file (a backup is only ever read); a cancellation flag stops
// a long read at once. Only a regular file is ever opened, and never in a
// way that waits: a named pipe or a device under a backup's name is "not a
// file", whoever put it there.

#include "model/UnitDiary.h"

#include <QDate>
#include <QString>

#include <atomic>

namespace maplewick {

// How far a backup was read.
enum class TBackupRead { Whole, Damaged, NotAFile };

struct TBackupSummary {
    TBackupRead read = TBackupRead::Damaged;
    QString problem;     // why not whole: "the file is empty", the reader's reason, "not a file"
    int filledDays = 0;  // of the days read
    QDate lastFilledDay; // null when none

    bool Readable() const { return read == TBackupRead::Whole; }
};

// The problem of a name that is not a regular file.
inline const QString kNotAFileText = QStringLiteral("not a file");

// The summary of an open diary (aRead: how far its file was read).
TBackupSummary SummariseDiary(const TDiary &aDiary, TBackupRead aRead, const QString &aProblem = {});

// Reads the backup into aDiary (a new diary). aProblem is empty when the
// whole file was read, else it says why not. A name that is not a regular
// file (checked before it is opened, and again on what was opened) is never
// read. Stops early, as Damaged, when aCancel becomes true.
TBackupRead ReadBackup(const QString &aFileName, TDiary &aDiary, QString &aProblem,
                       const std::atomic<bool> *aCancel = nullptr);

// ReadBackup and SummariseDiary; the days are not kept.
TBackupSummary SummariseBackup(const QString &aFileName, const std::atomic<bool> *aCancel = nullptr);

} // namespace maplewick
