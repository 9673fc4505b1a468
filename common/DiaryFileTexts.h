#pragma once

// What both windows say and propose about diary files: the extension, the
// window title naming the file, the dialogs' filter, the name proposed for a
// new diary, the save question and the message for a file that cannot be
// opened.

#include "common/ApplicationTitle.h"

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

// The diary aFileName is open in another window, which holds its lock.
inline QString OpenElsewhereText(const QString &aFileName) {
    return QStringLiteral("File ") + aFileName +
           QStringLiteral(" is open in another Maplewick window and can not be opened here.");
}

// The file under the diary's name is not the one the window read or wrote
// last; Save asks what to do, with these two buttons besides Cancel.
inline QString ChangedOnDiskText(const QString &aFileName) {
    return QStringLiteral("File ") + aFileName +
           QStringLiteral(" was changed by another program since it was opened or last saved.\n\n"
                          "Overwrite it with this window's diary (its present contents become today's "
                          "backup), save this diary under another name, or cancel?");
}
inline const QString kOverwriteButton = QStringLiteral("&Overwrite");
inline const QString kSaveUnderAnotherNameButton = QStringLiteral("Save &As...");

// Qt's place for the unsaved-changes marker of a window title
// (QWidget::setWindowModified).
inline QString WithUnsavedMarker(const QString &aTitle) {
    return aTitle + QStringLiteral("[*]");
}

} // namespace maplewick
