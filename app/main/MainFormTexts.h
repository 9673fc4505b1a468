#pragma once

// The main window's fixed message texts.

#include "common/DiaryFileTexts.h"
#include "model/DiaryReader.h"

#include <QString>

namespace maplewick {

// A file of a version above what this program reads: a newer Maplewick
// wrote it, and nothing of it is read.
inline QString NewerVersionText(const QString &aFileName, qint32 aVersion) {
    return QStringLiteral("File %1 was written by a newer version of Maplewick (file version %2) and can not "
                          "be opened! A new file will be opened!")
        .arg(aFileName, QString::number(aVersion)); // one pass: the name may hold a "%"
}

// What a failed read of aFileName into aRead is reported with.
inline QString OpenFailureText(const QString &aFileName, const TDiary &aRead) {
    return RefusedAsNewer(aRead) ? NewerVersionText(aFileName, aRead.fVersion) : OpenFailureText(aFileName);
}

} // namespace maplewick
