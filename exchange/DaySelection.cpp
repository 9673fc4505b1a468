#include "exchange/DaySelection.h"

#include "model/DateTimeConv.h"

#include <QDate>

#include <algorithm>

namespace maplewick {
namespace {

// Stable, so days of the same calendar date keep the diary's order.
template <class Day> void sortByCalendarDate(TDaySelectionOf<Day> &aList) {
    std::stable_sort(aList.begin(), aList.end(),
                     [](const Day *a, const Day *b) { return DayBefore(a->fDate, b->fDate); });
}

// The days whose calendar date lies from aFrom to aTo, in calendar order (days
// of one date in the diary's order). A diary in date order is cut at both
// ends by halves; another one is walked, and what it gives sorted.
template <class Diary, class Day>
void searchBetween(const Diary &aDiary, TDaySelectionOf<Day> &aList, QDate aFrom, QDate aTo) {
    const auto within = [&](const auto &day) {
        const QDate date = ToQDate(day->fDate);
        return date.isValid() && date >= aFrom && date <= aTo;
    };
    if (InDateOrder(aDiary)) {
        // Cut by the order the list is in; the dates at the cuts are checked
        // again below, as any other.
        const auto &days = aDiary.fDB;
        const TDateTime from = FromQDate(aFrom), to = FromQDate(aTo);
        const auto first = std::partition_point(days.begin(), days.end(),
                                                [&](const auto &day) { return DayBefore(day->fDate, from); });
        const auto last = std::partition_point(first, days.end(),
                                               [&](const auto &day) { return !DayBefore(to, day->fDate); });
        for (auto day = first; day != last; ++day)
            if (within(*day))
                aList.push_back(day->get());
        return;
    }
    for (const auto &day : aDiary.fDB)
        if (within(day))
            aList.push_back(day.get());
    sortByCalendarDate(aList);
}

template <class Diary, class Day>
void searchMonth(const Diary &aDiary, TDaySelectionOf<Day> &aList, qint32 aYear, int aMonth) {
    const QDate first(aYear, aMonth, 1);
    if (first.isValid())
        searchBetween(aDiary, aList, first, first.addMonths(1).addDays(-1));
}

} // namespace

void SearchDaysBetween(const TDiary &aDiary, TDaySelection &aList, QDate aFrom, QDate aTo) {
    searchBetween(aDiary, aList, aFrom, aTo);
}

void SearchDaysBetween(const classic::TDiary &aDiary, TDaySelectionOf<classic::TDay> &aList, QDate aFrom,
                       QDate aTo) {
    searchBetween(aDiary, aList, aFrom, aTo);
}

void SearchActualMonth(const TDiary &aDiary, TDaySelection &aList, qint32 aYear, int aMonth) {
    searchMonth(aDiary, aList, aYear, aMonth);
}

void SearchActualMonth(const classic::TDiary &aDiary, TDaySelectionOf<classic::TDay> &aList, qint32 aYear,
                       int aMonth) {
    searchMonth(aDiary, aList, aYear, aMonth);
}

void SearchLast30Days(const TDiary &aDiary, const TDay &aCurrentDay, TDaySelection &aList) {
    const TDateTime upper = aCurrentDay.fDate;
    const TDateTime lower = upper - 30.0;
    const auto within = [&](const auto &day) { return day->fDate >= lower && day->fDate <= upper; };
    if (InDateOrder(aDiary)) {
        // The bounds' own dates may hold days on either side of a bound.
        const auto &days = aDiary.fDB;
        const auto first = std::partition_point(
            days.begin(), days.end(), [&](const auto &day) { return DayBefore(day->fDate, lower); });
        const auto last = std::partition_point(
            first, days.end(), [&](const auto &day) { return !DayBefore(upper, day->fDate); });
        for (auto day = first; day != last; ++day)
            if (within(*day))
                aList.push_back(day->get());
        return;
    }
    for (const auto &day : aDiary.fDB)
        if (within(day))
            aList.push_back(day.get());
    sortByCalendarDate(aList);
}

} // namespace maplewick
