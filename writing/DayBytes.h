#pragma once

// A day as the diary file holds it: the bytes of a diary of that one day. Two
// days with the same bytes are the same to the user (every field, the
// picture, the entries and their IDs), so a day can be compared with what it
// was exactly.

#include "model/UnitDiary.h"

#include <QByteArray>

namespace maplewick {

QByteArray DayBytes(const TDay &aDay);

} // namespace maplewick
