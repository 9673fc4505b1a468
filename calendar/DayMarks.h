#pragma once

// Which days of a diary hold something and which have a picture, for the
// calendars that mark them. Plain functions over the model, without widgets.

#include "model/UnitDiary.h"

#include <QDate>

#include <functional>
#include <map>

namespace maplewick {

struct TDayMark {
    bool filled = false;  // IsDayFilled
    bool picture = false; // the day holds picture bytes
    bool operator==(const TDayMark &) const = default;
};

// Marks by calendar date; a date that is missing is an empty day (or none).
using TDayMarks = std::map<QDate, TDayMark>;

// The marks of the filled days from aFirst to aLast, both included. Two days
// of one date (a file may hold both) share one mark.
TDayMarks DayMarksBetween(const TOwnedList<TDay> &aDays, QDate aFirst, QDate aLast);
TDayMarks DayMarksBetween(const TOwnedList<classic::TDay> &aDays, QDate aFirst, QDate aLast);

// The marks a window's calendar shows: its diary's days, the day shown
// (aShown, none when null) marked as aShownMark() finds its form, before
// the form is taken into it.
template <class Day>
TDayMarks WindowDayMarks(const TOwnedList<Day> &aDays, const Day *aShown, QDate aFirst, QDate aLast,
                         const std::function<TDayMark()> &aShownMark);

} // namespace maplewick
