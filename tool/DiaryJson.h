#pragma once

// The diary as JSON, fields named and ordered as in the model.

#include "model/UnitDiary.h"

#include <QByteArray>
#include <QByteArrayView>

namespace maplewick::tool {

// aError, when not empty, becomes an "error" member.
QByteArray DiaryToJson(const TDiary &aDiary, qint32 aFileVersion, const QString &aError);
QByteArray DiaryToJson(const classic::TDiary &aDiary, qint32 aFileVersion, const QString &aError);

// The inverse: fills a new diary from the JSON DiaryToJson printed. Throws
// Error naming the place of the first mismatch ("fDB[12].fTasks[0].fFromTime:
// expected a number"), or the line and column of a syntax error.
void DiaryFromJson(QByteArrayView aJson, TDiary &aDiary);
void DiaryFromJson(QByteArrayView aJson, classic::TDiary &aDiary);

} // namespace maplewick::tool
