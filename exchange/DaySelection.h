#pragma once

// Day selections: lists of days of an open diary, in calendar-date order, that
// borrow the days from the diary. They feed the charts and the exports and are
// valid only while the diary keeps its days.

#include "model/UnitDiary.h"

#include <QDate>

#include <vector>

namespace maplewick {

template <class Day> using TDaySelectionOf = std::vector<const Day *>;
using TDaySelection = TDaySelectionOf<TDay>;

// Appends every day whose calendar year and month are aYear and aMonth
// (1 to 12), then sorts the list by calendar date.
void SearchActualMonth(const TDiary &aDiary, TDaySelection &aList, qint32 aYear, int aMonth);
void SearchActualMonth(const classic::TDiary &aDiary, TDaySelectionOf<classic::TDay> &aList, qint32 aYear,
                       int aMonth);

// Appends every day whose calendar date lies from aFrom to aTo, both
// included, then sorts the list by calendar date (days of one date keep the
// diary's order).
void SearchDaysBetween(const TDiary &aDiary, TDaySelection &aList, QDate aFrom, QDate aTo);
void SearchDaysBetween(const classic::TDiary &aDiary, TDaySelectionOf<classic::TDay> &aList, QDate aFrom,
                       QDate aTo);

// Appends every day whose stored date-time lies from 30 days before the
// current day's up to the current day's, both included, then sorts the list
// by calendar date. The time of day takes part in the bounds only.
void SearchLast30Days(const TDiary &aDiary, const TDay &aCurrentDay, TDaySelection &aList);

} // namespace maplewick
