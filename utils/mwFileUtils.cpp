#include "utils/mwFileUtils.h"

#include "utils/PendingBackup.h"
#include "utils/mwDateUtils.h"
#include "utils/mwSettings.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>
#include <memory>

namespace maplewick {

namespace {

constexpr int kBackupPauseMilliseconds = 1000;
const QString kLastFilenameValue = QStringLiteral("LastFilename");

QString recentFileValue(std::size_t aIndex) {
    return QStringLiteral("RecentFile%1").arg(aIndex + 1);
}

// Position just after the folder part of a path (0 when there is none).
qsizetype fileNameStart(const QString &aPath) {
#ifdef Q_OS_WIN
    const qsizetype separator =
        std::max({aPath.lastIndexOf(u'/'), aPath.lastIndexOf(u'\\'), aPath.lastIndexOf(u':')});
#else
    const qsizetype separator = aPath.lastIndexOf(u'/');
#endif
    return separator + 1;
}

} // namespace

QString TMWFileUtils::BackupFileName(const QString &aFileNameWithFullPath, TDateTime aDate) {
    const qsizetype nameStart = fileNameStart(aFileNameWithFullPath);
    return aFileNameWithFullPath.left(nameStart) + TMWDateUtils::ToYearMonthDayStr(aDate) +
           QStringLiteral("--") + aFileNameWithFullPath.mid(nameStart);
}

void TMWFileUtils::MakeBackup(const QString &aFileNameWithFullPath, int aMaxBackup,
                              const TEnvironment &aEnvironment) {
    // A backup that cannot be made must not stop the save: failures are
    // ignored, and the diary file is never moved away for it.
    const TDateTime now = aEnvironment.now();
    DeleteExpiredBackup(aFileNameWithFullPath, now, aMaxBackup);
    if (!QFileInfo::exists(aFileNameWithFullPath))
        return;
    TPendingBackup backup(aFileNameWithFullPath, now, aEnvironment);
    backup.Commit();
    PauseAfterBackup(aEnvironment);
}

void TMWFileUtils::DeleteExpiredBackup(const QString &aFileNameWithFullPath, TDateTime aNow, int aMaxBackup) {
    const QString expiredBackup = BackupFileName(aFileNameWithFullPath, aNow - aMaxBackup);
    if (expiredBackup != BackupFileName(aFileNameWithFullPath, aNow) && QFileInfo::exists(expiredBackup))
        QFile::remove(expiredBackup);
}

void TMWFileUtils::PauseAfterBackup(const TEnvironment &aEnvironment) {
    aEnvironment.Pause(kBackupPauseMilliseconds);
}

QString TMWFileUtils::ReadLastFilenameFromRegistry(const QString &aKey) {
    const auto settings = OpenSettingsKey(aKey);
    return settings ? settings->value(kLastFilenameValue).toString() : QString();
}

void TMWFileUtils::WriteLastFilenameIntoRegistry(const QString &aFilename, const QString &aKey) {
    if (const auto settings = OpenSettingsKey(aKey))
        settings->setValue(kLastFilenameValue, aFilename);
}

void TMWFileUtils::ReadRecentFilesFromRegistry(const QString &aKey) {
    const auto settings = OpenSettingsKey(aKey);
    if (!settings)
        return;
    for (std::size_t i = 0; i < RecentFiles.size(); ++i)
        RecentFiles[i] = settings->value(recentFileValue(i)).toString();
}

void TMWFileUtils::WriteRecentFilesIntoRegistry(const QString &aKey) {
    const auto settings = OpenSettingsKey(aKey);
    if (!settings)
        return;
    for (std::size_t i = 0; i < RecentFiles.size(); ++i)
        settings->setValue(recentFileValue(i), RecentFiles[i]);
}

void TMWFileUtils::SaveRecentFile(const QString &aFileNameWithFullPath) {
    // A copy, because the caller may pass one of the slots that are about to move.
    const QString name = aFileNameWithFullPath; // NOLINT(performance-unnecessary-copy-initialization)
    // Slots 1 to i-1 move down over the matching slot i, or over slot 6 when none matches.
    const auto match = std::find(RecentFiles.begin(), RecentFiles.end(), name);
    const auto last = match == RecentFiles.end() ? RecentFiles.end() - 1 : match;
    std::move_backward(RecentFiles.begin(), last, last + 1);
    RecentFiles.front() = name;
}

void TMWFileUtils::RemoveRecentFile(const QString &aFileNameWithFullPath) {
    const auto match = std::find(RecentFiles.begin(), RecentFiles.end(), aFileNameWithFullPath);
    if (match == RecentFiles.end())
        return;
    std::move(match + 1, RecentFiles.end(), match);
    RecentFiles.back().clear();
}

} // namespace maplewick
