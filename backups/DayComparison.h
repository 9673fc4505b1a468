#pragma once

// Which parts of a day differ between a backup and the open diary, by the
// parts the exports describe (a part that only one of them has differs).

#include "exchange/DayDocument.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace maplewick {

// The captions of the parts that differ, in reading order (those of aBackup
// first, then those only the diary's day has). A day that is missing counts
// as one without parts.
QStringList DifferingParts(const TDocDay *aBackup, const TDocDay *aDiary);

} // namespace maplewick
