#pragma once

// What a diary document says when a save fails: the message naming the file,
// and the reason for a text that the file can not hold.

#include <QString>

namespace maplewick {

// A save of the diary as aFileName that failed for aReason (the system's
// words, or what the file can not hold). A failed save changes no file:
// aExisted tells whether there is one under that name to stay as it was.
inline QString SaveFailureText(const QString &aFileName, QString aReason, bool aExisted) {
    while (aReason.endsWith(QLatin1Char('.')))
        aReason.chop(1);
    return QStringLiteral("File %1 could not be saved: %2.\n\nThe diary was not saved; %3")
        .arg(aFileName, aReason,
             aExisted ? QStringLiteral("the file is unchanged.") : QStringLiteral("no file was written."));
}

// The reason a save refuses a text that the file's length field can not
// hold: aWhere in the window's words ("Thoughts", "Task 09:00 Dentist:
// Notes"), on the day aDate.
inline QString TextTooLongText(const QString &aWhere, const QString &aDate, qsizetype aUnits,
                               qsizetype aMaxUnits) {
    return QStringLiteral("the text \"%1\" of %2 holds %3 characters, more than a diary file can store "
                          "(at most %4)")
        .arg(aWhere, aDate, QString::number(aUnits), QString::number(aMaxUnits));
}

} // namespace maplewick
