#pragma once

// What both windows say and propose about diary files: the extension, the
// window title naming the file, the dialogs' filter, the name proposed for a
// new diary, the save question and the message for a file that cannot be
// opened.

#include "common/ApplicationTitle.h"
#include "document/SaveTexts.h"
#include "utils/DiaryLock.h"

#include <QString>

namespace maplewick {

inline const QString kDiaryExtension = QStringLiteral(".Maplewick");
// A window's title while it shows the diary aFileName (its full path).
inline QString DiaryWindowTitle(const QString &aFileName) {
    return kApplicationTitle + QStringLiteral(": ") + aFileName;
}

// A window's title while it shows a new diary that has no file yet.
inline QString NewDiaryWindowTitle() {
    return DiaryWindowTitle(QStringLiteral("NewFile") + kDiaryExtension);
}

// The open and save dialogs' filter, in Qt's filter notation.
inline const QString kDiaryFilter = QStringLiteral("Maplewick- Files (*.Maplewick)");

// The name proposed for a diary that has none yet, by the picked date's year.
inline QString DefaultDiaryFileName(int aYear) {
    return QString::number(aYear) + QStringLiteral("-Diary") + kDiaryExtension;
}

// A chosen name that holds the extension nowhere gets it appended.
inline QString WithDiaryExtension(const QString &aFileName) {
    return aFileName.contains(kDiaryExtension) ? aFileName : aFileName + kDiaryExtension;
}

inline const QString kSaveQuestion = QStringLiteral("Do you want to save the file?");

inline QString OpenFailureText(const QString &aFileName) {
    return QStringLiteral("File ") + aFileName +
           QStringLiteral(" can not be opened! A new file will be opened!");
}

// A file named by bytes that are not valid UTF-8 (utils/NativeFileNames.h),
// which the window's file functions can not open: aShownName shows them as
// U+FFFD.
inline QString NameNotUtf8Text(const QString &aShownName) {
    return QStringLiteral("File ") + aShownName +
           QStringLiteral(
               " can not be opened: its name is not valid UTF-8 (shown here with \uFFFD). Rename the "
               "file to open it. A new file will be opened!");
}

// The diary aFileName is open in another window, which holds its lock.
inline QString OpenElsewhereText(const QString &aFileName) {
    return QStringLiteral("File ") + aFileName +
           QStringLiteral(" is open in another Maplewick window and can not be opened here.");
}

// The diary aFileName's lock aLock could not be had (aResult: HeldElsewhere
// or Blocked): open in another window, or what has the lock's name can not be
// taken over (a folder, a stale file that can not be removed).
inline QString LockRefusedText(const QString &aFileName, TDiaryLock::TResult aResult,
                               const TDiaryLock &aLock) {
    if (aResult != TDiaryLock::TResult::Blocked)
        return OpenElsewhereText(aFileName);
    const TLockFile::TObstacle &obstacle = aLock.Lock().Obstacle();
    const QString lock = aLock.Lock().FileName();
    if (obstacle.fFolder)
        return QStringLiteral("File %1 can not be opened: its lock file %2 is a folder. Move or remove that "
                              "folder, then open the file again.")
            .arg(aFileName, lock);
    return QStringLiteral(
               "File %1 can not be opened: its lock file %2 is left from a window that no longer "
               "runs, or damaged, but can not be removed (%3). Remove it, then open the file again.")
        .arg(aFileName, lock, obstacle.fError);
}

// The file under the diary's name is not the one the window read or wrote
// last; Save asks what to do, with these buttons besides Cancel (Merge...
// only where aMergeable: the window merges diaries and the file was read
// whole).
inline QString ChangedOnDiskText(const QString &aFileName, bool aMergeable = false) {
    return QStringLiteral("File ") + aFileName +
           QStringLiteral(" was changed by another program since it was opened or last saved.\n\n") +
           (aMergeable ? QStringLiteral("Merge it with this window's diary (you see the days they hold "
                                        "differently first), overwrite it with this window's diary (its "
                                        "present contents become today's backup), save this diary under "
                                        "another name, or cancel?")
                       : QStringLiteral("Overwrite it with this window's diary (its present contents become "
                                        "today's backup), save this diary under another name, or cancel?"));
}
inline const QString kMergeButton = QStringLiteral("&Merge...");
inline const QString kOverwriteButton = QStringLiteral("&Overwrite");
inline const QString kSaveUnderAnotherNameButton = QStringLiteral("Save &As...");

// Today's backup of aFileName can not be made before the save replaces the
// file: the file system gave no second name (no hard links), and the copy
// that stands in failed, for want of room (aNoRoom) or with the system's
// words aError. The question offers to save without it, with Cancel the
// default.
inline QString NoBackupText(const QString &aFileName, bool aNoRoom, const QString &aError) {
    const QString why = aNoRoom ? QStringLiteral("the disk has no room for a copy of the file")
                                : QStringLiteral("a copy of the file could not be made");
    return QStringLiteral("Today's backup of %1 can not be made: the file system has no hard links, and %2 "
                          "(%3).\n\nIf you save now, the file's present contents are not kept as a "
                          "backup. Save without the backup, or cancel?")
        .arg(aFileName, why, aError);
}
inline const QString kSaveWithoutBackupButton = QStringLiteral("Save &without backup");

// Qt's place for the unsaved-changes marker of a window title
// (QWidget::setWindowModified).
inline QString WithUnsavedMarker(const QString &aTitle) {
    return aTitle + QStringLiteral("[*]");
}

} // namespace maplewick
