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

} // namespace maplewick
