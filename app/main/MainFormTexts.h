#pragma once

// The main window's fixed message texts.

#include "common/DateTexts.h"
#include "common/DiaryFileTexts.h"
#include "model/DiaryReader.h"
#include "utils/mwNumberTexts.h"

#include <QDateTime>
#include <QDir>
#include <QLocale>
#include <QString>

namespace maplewick {

// A file of a version above what this program reads: a newer Maplewick
// wrote it, and nothing of it is read.
inline QString NewerVersionText(const QString &aFileName, qint32 aVersion) {
    return QStringLiteral("File %1 was written by a newer version of Maplewick (file version %2) and can not "
                          "be opened! A new file will be opened!")
        .arg(aFileName, QString::number(aVersion)); // one pass: the name may hold a "%"
}

// The questions when a window that was killed left unsaved changes behind
// (aWhen: when they were last kept), and the message for a kept file that
// cannot be read.
inline QString KeptChangesText(const QString &aWhen, const QString &aFileName) {
    return QStringLiteral(
               "Maplewick was not closed properly. Unsaved changes to the file %1 were kept on %2.\n\n"
               "Do you want to recover them?")
        .arg(aFileName, aWhen);
}

inline QString KeptNewDiaryText(const QString &aWhen) {
    return QStringLiteral("Maplewick was not closed properly. The unsaved days of a new diary were kept on "
                          "%1.\n\nDo you want to recover them into a new diary?")
        .arg(aWhen);
}

inline QString KeptChangesOfGoneDiaryText(const QString &aWhen, const QString &aFileName) {
    return QStringLiteral(
               "Maplewick was not closed properly. Unsaved changes to the file %1 were kept on %2, "
               "but that file no longer exists.\n\nDo you want to recover the changed days into a "
               "new diary?")
        .arg(aFileName, aWhen);
}

inline QString KeptChangesOfAnotherDiaryText(const QString &aWhen, const QString &aFileName) {
    return QStringLiteral(
               "Maplewick was not closed properly. Unsaved changes to the file %1 were kept on %2.\n\n"
               "Do you want to open that file and recover them?")
        .arg(aFileName, aWhen);
}

// Crash recovery can not keep anything: aProblem says why.
inline QString RecoveryOffText(const QString &aProblem) {
    return QStringLiteral("Crash recovery can not keep unsaved changes while Maplewick runs: %1. Save your "
                          "changes to keep them.")
        .arg(aProblem);
}

inline QString DamagedRecoveryText(const QString &aDiaryFileName, const QString &aKeptAs) {
    const QString which =
        aDiaryFileName.isEmpty() ? QStringLiteral("a diary") : QStringLiteral("the file ") + aDiaryFileName;
    return QStringLiteral("Unsaved changes to %1 were kept when Maplewick was not closed properly, but they "
                          "can not be read: the recovery file is damaged. Nothing of it was applied; it is "
                          "kept as %2.")
        .arg(which, aKeptAs);
}

// The confirmations in the status bar: a save at aAt (the window's date and
// time without seconds; "backup kept" when the file as it was is today's
// backup), an export, an import.
inline QString SavedText(const QDateTime &aAt, bool aBackupKept) {
    const QString at =
        ShortDateText(aAt.date()) + QLatin1Char(' ') + QLocale().toString(aAt.time(), ShortTimeFormat());
    return aBackupKept ? QStringLiteral("Saved %1, backup kept").arg(at) : QStringLiteral("Saved %1").arg(at);
}

inline QString ExportedText(qsizetype aDays, const QString &aFileName) {
    const QString file = QDir::toNativeSeparators(aFileName);
    if (aDays == 1)
        return QStringLiteral("Exported 1 day to %1").arg(file);
    return QStringLiteral("Exported %1 days to %2")
        .arg(QString::number(aDays), file); // one pass: "%" in names
}

inline QString ImportedText(qsizetype aTasks, const QString &aFileName) {
    const QString file = QDir::toNativeSeparators(aFileName);
    if (aTasks == 1)
        return QStringLiteral("Imported 1 task from %1").arg(file);
    return QStringLiteral("Imported %1 tasks from %2").arg(QString::number(aTasks), file);
}

} // namespace maplewick
