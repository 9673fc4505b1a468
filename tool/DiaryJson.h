#pragma once

// The diary as JSON, fields named and ordered as in the model.

#include "model/UnitDiary.h"

#include <QByteArray>

namespace maplewick::tool {

// aError, when not empty, becomes an "error" member.
QByteArray DiaryToJson(const TDiary &aDiary, qint32 aFileVersion, const QString &aError);
QByteArray DiaryToJson(const classic::TDiary &aDiary, qint32 aFileVersion, const QString &aError);

} // namespace maplewick::tool
