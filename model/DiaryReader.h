#pragma once

// Reads diary files of every version. A failure of any kind (a missing file,
// a short read, a bad length) is the result false; the diary then holds the
// days and entries read so far. Counts and lengths are checked against the
// bytes that remain, so a corrupt file never allocates more than its size.

#include "model/UnitDiary.h"

#include <QIODevice>
#include <QString>

namespace maplewick {

// aDiary should be a new diary. On success its fVersion becomes 10 (the
// version read stays in fVersion after a failure). A file of a version above
// 10 is refused before anything else of it is read: a newer Maplewick's
// (RefusedAsNewer) or no diary at all (a number no version will reach). aError, when given,
// receives a short reason on failure.
bool ReadDiary(QIODevice &aDevice, TDiary &aDiary, QString *aError = nullptr);
bool ReadDiaryFile(const QString &aFileName, TDiary &aDiary, QString *aError = nullptr);

// After a failed read: the file was refused because a newer Maplewick wrote
// it (its version is a little above what this program reads); nothing of it
// was read.
bool RefusedAsNewer(const TDiary &aDiary);
// After a failed read: nothing of the file was read, because its version is
// above what this program reads (newer, encrypted, or no diary at all).
bool RefusedUnread(const TDiary &aDiary);
// After a failed read: the file is an encrypted diary, which only a reader
// given its passphrase opens; nothing of it was read.
bool RefusedAsEncrypted(const TDiary &aDiary);

// The reason a reader of plain diaries gives for an encrypted one.
inline const QString kEncryptedDiaryReason =
    QStringLiteral("the file is an encrypted diary: it opens only with its passphrase");

namespace classic {
// Versions 1 and 2; a file of a later version is refused. fVersion becomes 2
// on success.
bool ReadDiary(QIODevice &aDevice, TDiary &aDiary, QString *aError = nullptr);
bool ReadDiaryFile(const QString &aFileName, TDiary &aDiary, QString *aError = nullptr);
bool RefusedAsNewer(const TDiary &aDiary);
bool RefusedUnread(const TDiary &aDiary);
bool RefusedAsEncrypted(const TDiary &aDiary);
} // namespace classic

} // namespace maplewick
