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
// version read stays in fVersion after a failure). aError, when given,
// receives a short reason on failure.
bool ReadDiary(QIODevice &aDevice, TDiary &aDiary, QString *aError = nullptr);
bool ReadDiaryFile(const QString &aFileName, TDiary &aDiary, QString *aError = nullptr);

namespace classic {
// Versions 1 and 2 (above 2 read as 2); fVersion becomes 2 on success.
bool ReadDiary(QIODevice &aDevice, TDiary &aDiary, QString *aError = nullptr);
bool ReadDiaryFile(const QString &aFileName, TDiary &aDiary, QString *aError = nullptr);
} // namespace classic

} // namespace maplewick
