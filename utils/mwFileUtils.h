#pragma once

// Dated backup copies, the last diary's name and the recent-file list.

#include "model/UnitDiary.h"
#include "utils/Environment.h"

#include <QString>

#include <array>

namespace maplewick {

// The key every Maplewick setting lives under.
inline const QString kSettingsKey = QStringLiteral("Software\\Orvalen\\Maplewick");

class TMWFileUtils {
public:
    TMWFileUtils() = delete;

    // Deletes the backup dated aMaxBackup days ago, then makes today's backup
    // (folder + yyyy-mm-dd + "--" + file name) of the file, replacing an
    // earlier backup of today in one step, and waits a second. The file stays
    // where it is. Failures of the file operations are ignored.
    static void MakeBackup(const QString &aFileNameWithFullPath, int aMaxBackup,
                           const TEnvironment &aEnvironment = {});
    // The backup dated aMaxBackup days before aNow goes, and only that one
    // (never today's, whatever aMaxBackup is).
    static void DeleteExpiredBackup(const QString &aFileNameWithFullPath, TDateTime aNow, int aMaxBackup);
    // The pause MakeBackup ends with, after a backup was made.
    static void PauseAfterBackup(const TEnvironment &aEnvironment);
    static QString BackupFileName(const QString &aFileNameWithFullPath, TDateTime aDate);

    static QString ReadLastFilenameFromRegistry(const QString &aKey);
    static void WriteLastFilenameIntoRegistry(const QString &aFilename, const QString &aKey);
    static void ReadRecentFilesFromRegistry(const QString &aKey);
    static void WriteRecentFilesIntoRegistry(const QString &aKey);

    static void SaveRecentFile(const QString &aFileNameWithFullPath);
    static void RemoveRecentFile(const QString &aFileNameWithFullPath);

    // Slots 1 to 6 of the recent-file list at indexes 0 to 5; slot 1 is the
    // most recently used file, an empty slot means no entry.
    static inline std::array<QString, 6> RecentFiles;
};

} // namespace maplewick
