#pragma once

// The dated backups of a diary: the files beside it whose names are exactly
// what the save gives them (folder + year-month-day + "--" + the diary's
// file name, TMWFileUtils::BackupFileName). Nothing else is taken for one,
// however alike: not "2026-3-12--", not a date that does not exist or lies
// beyond the years 1 to 9999 the calendars show, not a folder, not a
// leftover of a save.

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace maplewick {

struct TBackupFile {
    QString fileName; // full path
    QDate date;       // from the name
    qint64 size = 0;  // in bytes
};

// The date in aCandidate's name when it is exactly a backup name of the
// diary aDiaryFileName (both full paths).
std::optional<QDate> BackupDateOf(const QString &aDiaryFileName, const QString &aCandidate);

// The backups of the diary, newest first. Reads the folder's names and the
// backups' sizes only, never their contents.
std::vector<TBackupFile> FindBackups(const QString &aDiaryFileName);

} // namespace maplewick
