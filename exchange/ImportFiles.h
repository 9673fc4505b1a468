#pragma once

// Reading the files of an import with bounded memory: a file larger than an
// import reads is refused before it is read, and a name that is no regular
// file (a folder, a named pipe, a device) is never opened in a way that
// waits.

#include "exchange/ImportedEntries.h"

#include <QByteArray>
#include <QString>

namespace maplewick {

// The most one file of an import may hold, and all the files of one import
// together.
constexpr qint64 kMaxImportFileBytes = qint64{64} * 1024 * 1024;
constexpr qint64 kMaxImportBytes = qint64{256} * 1024 * 1024;

// "64 MB".
QString ImportSizeText(qint64 aBytes);

// The bytes of the file aPath (a name as utils/NativeFileNames.h keeps it),
// which messages call aShownName. Throws TImportError naming it when it is
// no regular file, can not be read, or holds more than aMaxBytes.
QByteArray ReadImportFile(const QString &aPath, const QString &aShownName,
                          qint64 aMaxBytes = kMaxImportFileBytes);

// "Journal.json, line 3, column 14": the place of a byte offset in a UTF-8
// text, lines and columns counted from 1, columns in characters.
QString OffsetPlaceText(const QString &aShownName, const QByteArray &aText, qint64 aOffset);

} // namespace maplewick
