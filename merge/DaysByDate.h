#pragma once

// A diary's days by calendar date, as the merge and the search for its base
// compare them. A day that holds nothing counts as no day. A second day of a
// date (a file may hold one) and a day whose date is no number are matched
// with nothing and listed apart.

#include "merge/DayMerger.h"
#include "model/FilledDays.h"

#include <cmath>
#include <map>
#include <vector>

namespace maplewick {

template <class Day> struct TDaysByDate {
    std::map<double, const Day *> first; // by the date's whole days
    std::vector<const Day *> others;

    const Day *Find(double aKey) const {
        const auto found = first.find(aKey);
        return found == first.end() ? nullptr : found->second;
    }
};

template <class Day> TDaysByDate<Day> DaysByDate(const TOwnedList<Day> &aDays) {
    TDaysByDate<Day> days;
    for (const auto &day : aDays) {
        if (!IsDayFilled(*day))
            continue;
        if (!std::isfinite(day->fDate) || !days.first.emplace(std::trunc(day->fDate), day.get()).second)
            days.others.push_back(day.get());
    }
    return days;
}

// Same content: a missing day and a day holding nothing are alike.
template <class Day> bool SameOrBothMissing(const Day *aDay, const Day *aOther) {
    if (!aDay || !aOther)
        return !aDay && !aOther;
    return SameDayContent(*aDay, *aOther);
}

} // namespace maplewick
