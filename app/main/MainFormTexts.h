#pragma once

// The main window's fixed message texts.

#include <QString>

namespace maplewick {

inline QString OpenFailureText(const QString &aFileName) {
    return QStringLiteral("File ") + aFileName +
           QStringLiteral(" can not be opened! A new file will be opened!");
}

inline QString MissingFileText(const QString &aFileName) {
    return QStringLiteral("File ") + aFileName + QStringLiteral(" does not exist.");
}

inline const QString kSaveQuestion = QStringLiteral("Do you want to save the file?");

} // namespace maplewick
