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

template <class Day>
void searchMonth(const TOwnedList<Day> &aDays, TDaySelectionOf<Day> &aList, qint32 aYear, int aMonth) {
    for (const auto &day : aDays) {
        const QDate date = ToQDate(day->fDate);
        if (date.isValid() && date.year() == aYear && date.month() == aMonth)
            aList.push_back(day.get());
    }
    sortByCalendarDate(aList);
}

template <class Day>
void searchBetween(const TOwnedList<Day> &aDays, TDaySelectionOf<Day> &aList, QDate aFrom, QDate aTo) {
    for (const auto &day : aDays) {
        const QDate date = ToQDate(day->fDate);
        if (date.isValid() && date >= aFrom && date <= aTo)
            aList.push_back(day.get());
    }
    sortByCalendarDate(aList);
}

} // namespace

void SearchDaysBetween(const TDiary &aDiary, TDaySelection &aList, QDate aFrom, QDate aTo) {
    searchBetween(aDiary.fDB, aList, aFrom, aTo);
}

void SearchDaysBetween(const classic::TDiary &aDiary, TDaySelectionOf<classic::TDay> &aList, QDate aFrom,
                       QDate aTo) {
    searchBetween(aDiary.fDB, aList, aFrom, aTo);
}

void SearchActualMonth(const TDiary &aDiary, TDaySelection &aList, qint32 aYear, int aMonth) {
    searchMonth(aDiary.fDB, aList, aYear, aMonth);
}

void SearchActualMonth(const classic::TDiary &aDiary, TDaySelectionOf<classic::TDay> &aList, qint32 aYear,
                       int aMonth) {
    searchMonth(aDiary.fDB, aList, aYear, aMonth);
}

void SearchLast30Days(const TDiary &aDiary, const TDay &aCurrentDay, TDaySelection &aList) {
    const TDateTime upper = aCurrentDay.fDate;
    const TDateTime lower = upper - 30.0;
    for (const auto &day : aDiary.fDB) {
        if (day->fDate >= lower && day->fDate <= upper)
            aList.push_back(day.get());
    }
    sortByCalendarDate(aList);
}

} // namespace maplewick
