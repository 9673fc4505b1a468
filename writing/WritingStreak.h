#pragma once

// The writing streak: how many days in a row, up to today, hold something.
// Today not written yet does not break it (the evening is still to come).

#include "model/UnitDiary.h"

#include <QDate>

#include <functional>

namespace maplewick {

// aFilled says whether a day of aDays holds something (the window asks it
// of the day shown as its form stands). Days after aToday do not count.
int WritingStreak(const TOwnedList<TDay> &aDays, QDate aToday,
                  const std::function<bool(const TDay &)> &aFilled);

// "Writing streak: 1 day", "... 5 days"; empty for none.
QString WritingStreakText(int aDays);

} // namespace maplewick
