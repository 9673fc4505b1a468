#pragma once

// The texts the windows show around the exports and the import, so the
// windows and the tool use the same words; the missing-file message is also
// the one of the windows' open commands and of the picture page.

#include <QString>

namespace maplewick {

// Save and open dialog filters, in Qt's filter notation.
inline const QString kTextFilesFilter = QStringLiteral("Text- Files (*.txt)");
inline const QString kCsvFilesFilter = QStringLiteral("CSV- Files (*.csv)");

// Default suffixes of the Maplewick export dialogs.
inline const QString kTextSuffix = QStringLiteral("txt");
inline const QString kCsvSuffix = QStringLiteral("csv");

// The extensions appended to chosen names that lack them.
inline const QString kTextExtension = QStringLiteral(".txt");
inline const QString kCsvExtension = QStringLiteral(".csv");

inline const QString kImportLayoutMessage = QStringLiteral(
    "The CSV file must be structured as follows: Task; Start date and time; End date and time; "
    "Note. First line is not read because it is the header!");
inline const QString kIgnoreStartDateTimeQuestion =
    QStringLiteral("Should only the end date time be taken into account and start date time ignored?");

inline QString FileDoesNotExistMessage(const QString &aFileName) {
    return QStringLiteral("File ") + aFileName + QStringLiteral(" does not exist.");
}

} // namespace maplewick
