#pragma once

// A day copied whole: every plain field, the picture and its entries.

#include "model/UnitDiary.h"

namespace maplewick {

// A copy of a day with copies of its entries (the picture's bytes are
// shared, as QByteArray shares them).
TDay CopyOfDay(const TDay &aDay);

} // namespace maplewick
