#pragma once

// Which days hold something, and the searches of the four filled-day
// buttons. Plain functions over the model, without widgets.

#include "model/UnitDiary.h"

namespace maplewick {

// True when any text is not empty (blanks count), any reading or the
// pressure is not zero (NaN counts as not zero), an arrhythmia flag is set,
// an integer weather reading is not zero, the picture holds a byte, or the
// day has an entry. The date and the ID counters do not count.
bool IsDayFilled(const TDay &aDay);
// The first edition's day by the same rule over its fields (it has no
// picture and no entries).
bool IsDayFilled(const classic::TDay &aDay);

// The searches run on a list sorted by date. Each returns the day found, or
// nullptr when none qualifies (the current day then stays).
TDay *FirstFilledDay(const TOwnedList<TDay> &aDays);
TDay *LastFilledDay(const TOwnedList<TDay> &aDays);
// The first filled day after aCurrent; when aCurrent is the last day of the
// list, the last filled day of the whole list (possibly aCurrent itself).
TDay *NextFilledDay(const TOwnedList<TDay> &aDays, const TDay &aCurrent);
// The latest filled day before aCurrent of another calendar date; the scan
// stops at the first filled day of aCurrent's date.
TDay *PreviousFilledDay(const TOwnedList<TDay> &aDays, const TDay &aCurrent);

} // namespace maplewick
