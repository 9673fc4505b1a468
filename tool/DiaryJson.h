#pragma once

// The diary as JSON, fields named and ordered as in the model, written as it
// goes: one day at a time into a buffer that is handed to the stream whenever
// it fills, so the text never exists whole in memory.

#include "model/UnitDiary.h"

#include <QByteArrayView>
#include <QString>

#include <cstdio>

namespace maplewick::tool {

// Writes the diary and a line break to aOut. aError, when not empty, becomes
// an "error" member. Returns false when a write to aOut failed; nothing more
// is written after the first failure.
bool WriteDiaryJson(std::FILE *aOut, const TDiary &aDiary, qint32 aFileVersion, const QString &aError);
bool WriteDiaryJson(std::FILE *aOut, const classic::TDiary &aDiary, qint32 aFileVersion,
                    const QString &aError);

// The inverse: fills a new diary from the JSON WriteDiaryJson printed. Throws
// TError naming the place of the first mismatch ("fDB[12].fTasks[0].fFromTime:
// expected a number"), or the line and column of a syntax error.
void DiaryFromJson(QByteArrayView aJson, TDiary &aDiary);
void DiaryFromJson(QByteArrayView aJson, classic::TDiary &aDiary);

} // namespace maplewick::tool
