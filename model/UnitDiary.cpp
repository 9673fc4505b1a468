#include "model/UnitDiary.h"

#include "model/DateTimeConv.h"

#include <algorithm>
#include <cmath>

namespace maplewick {

const QString kDefaultCopyright = QStringLiteral("Maplewick diary file - Copyright (c) Orvalen");

namespace classic {
const QString kDefaultCopyright = QStringLiteral("Maplewick Classic diary file - Copyright (c) Orvalen");
}

bool SameDay(TDateTime a, TDateTime b) {
    return std::trunc(a) == std::trunc(b);
}

bool DayBefore(TDateTime a, TDateTime b) {
    return !SameDay(a, b) && a < b;
}

TDateTime Now() {
    return FromQDateTime(QDateTime::currentDateTime());
}

TTaskOfTheDay::TTaskOfTheDay() : fStartDateTime(Now()), fEndDateTime(fStartDateTime) {}

template <class Day> void SortDays(TOwnedList<Day> &aDays) {
    const auto before = [](const auto &a, const auto &b) { return DayBefore(a->fDate, b->fDate); };
    // A list in date order stays as it is: the usual case, and a sort of a
    // long sorted list costs many times the check.
    if (std::is_sorted(aDays.begin(), aDays.end(), before))
        return;
    std::sort(aDays.begin(), aDays.end(), before);
}

template void SortDays<TDay>(TOwnedList<TDay> &);
template void SortDays<classic::TDay>(TOwnedList<classic::TDay> &);

namespace {
const auto kDayBefore = [](const auto &a, const auto &b) { return DayBefore(a->fDate, b->fDate); };

} // namespace

// The list is in date order: known from the last look-up, or checked now. A
// date that is no number (a damaged file's) compares with nothing, so such a
// list is never taken for ordered.
template <class Day> bool InDateOrder(const TOwnedList<Day> &aDays, TSortedDays &aKnown) {
    if (aKnown.data == aDays.data() && aKnown.size == aDays.size())
        return true;
    const bool ordered =
        std::all_of(aDays.begin(), aDays.end(), [](const auto &day) { return std::isfinite(day->fDate); }) &&
        std::is_sorted(aDays.begin(), aDays.end(), kDayBefore);
    // A list out of order forgets what was known: a later length of the same
    // buffer proves nothing.
    aKnown = ordered ? TSortedDays{aDays.data(), aDays.size()} : TSortedDays{};
    return ordered;
}

template bool InDateOrder<TDay>(const TOwnedList<TDay> &, TSortedDays &);
template bool InDateOrder<classic::TDay>(const TOwnedList<classic::TDay> &, TSortedDays &);

namespace {

// Finds the first day of aDate's calendar date in list order, or creates it.
// A list in date order is searched by halves and a new day goes straight to
// its place, which gives the same order as appending and sorting without the
// sort's cost (an import that creates thousands of days would otherwise sort
// thousands of times). A list out of order (as a file may hold it) is walked,
// and sorted once a day is added.
template <class Day> Day &getDay(TOwnedList<Day> &aDays, TSortedDays &aKnown, TDateTime aDate) {
    if (InDateOrder(aDays, aKnown)) {
        // The first day not before aDate: of its date when the list holds one
        // (the first of two of one date, as they stand together).
        const auto at = std::partition_point(aDays.begin(), aDays.end(),
                                             [&](const auto &day) { return DayBefore(day->fDate, aDate); });
        if (at != aDays.end() && SameDay((*at)->fDate, aDate))
            return **at;
        Day &created = **aDays.insert(at, std::make_unique<Day>(aDate));
        aKnown = {aDays.data(), aDays.size()};
        return created;
    }
    for (const auto &day : aDays)
        if (SameDay(day->fDate, aDate))
            return *day;
    Day &created = *aDays.emplace_back(std::make_unique<Day>(aDate));
    SortDays(aDays);
    aKnown = {aDays.data(), aDays.size()};
    return created;
}
} // namespace

TDay &TDiary::GetDay(TDateTime aDate) {
    return getDay(fDB, fSortedDays, aDate);
}

classic::TDay &classic::TDiary::GetDay(TDateTime aDate) {
    return getDay(fDB, fSortedDays, aDate);
}

} // namespace maplewick
