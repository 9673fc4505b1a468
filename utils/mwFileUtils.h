#pragma once

// Dated backup copies, the last diary's name and the recent-file list.

#include "model/UnitDiary.h"

#include <QString>

#include <array>
#include <functional>

namespace maplewick {

// The key every Maplewick setting lives under.
inline const QString kSettingsKey = QStringLiteral("Software\\Orvalen\\Maplewick");

// The clock and the pause of MakeBackup, replaceable so tests neither depend
// on today's date nor sleep.
struct TBackupEnvironment {
    std::function<TDateTime()> now = [] { return Now(); };
    std::function<void(int aMilliseconds)> sleep; // empty: the real sleep
};

class TMWFileUtils {
public:
    TMWFileUtils() = delete;

    // Deletes the backup dated aMaxBackup days ago, then moves the file to
    // today's backup name (folder + yyyy-mm-dd + "--" + file name) and waits a
    // second. Failures of the file operations are ignored.
    static void MakeBackup(const QString &aFileNameWithFullPath, int aMaxBackup,
                           const TBackupEnvironment &aEnvironment = {});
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
