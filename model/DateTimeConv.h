#pragma once

// Conversions between the diary's day-count date-times and Qt's calendar
// types. Day 0 is 30 December 1899 (Julian day 2415019); the fraction is the
// time of day, rounded to the millisecond.

#include "model/UnitDiary.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace maplewick {

constexpr qint64 kJulianDayOfDayZero = 2415019;

// The calendar date of a date-time (integral part truncated toward zero).
QDate ToQDate(TDateTime aDateTime);
// The time of day of a date-time (its fraction, sign ignored).
QTime ToQTime(TDateTime aDateTime);
QDateTime ToQDateTime(TDateTime aDateTime);

TDateTime FromQDate(QDate aDate);

// The days a diary's calendar has, as the date pickers show them: from
// 0001-01-01 to 9999-12-31.
QDate FirstCalendarDay();
QDate LastCalendarDay();
// Whether the day of aDateTime (see ToQDate) is one of them.
bool IsCalendarDay(TDateTime aDateTime);
// A time of day as a date-time with integral part 0.
TDateTime FromQTime(QTime aTime);
TDateTime FromQDateTime(const QDateTime &aDateTime);

} // namespace maplewick
