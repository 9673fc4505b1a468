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
// Finds the first day of aDate's calendar date in list order, or creates it.
// A new day goes to its place when the list is in date order already, which
// gives the same order as appending and sorting without the sort's cost (an
// import that creates thousands of days would otherwise sort thousands of
// times).
template <class Day> Day &getDay(TOwnedList<Day> &aDays, TDateTime aDate) {
    bool sorted = true;
    size_t insertAt = aDays.size();
    for (size_t i = 0; i < aDays.size(); ++i) {
        const TDateTime date = aDays[i]->fDate;
        if (SameDay(date, aDate))
            return *aDays[i];
        if (i > 0 && DayBefore(date, aDays[i - 1]->fDate))
            sorted = false;
        if (insertAt == aDays.size() && DayBefore(aDate, date))
            insertAt = i;
    }
    auto created = std::make_unique<Day>(aDate);
    Day &result = *created;
    if (sorted) {
        aDays.insert(aDays.begin() + static_cast<std::ptrdiff_t>(insertAt), std::move(created));
    } else {
        aDays.push_back(std::move(created));
        SortDays(aDays);
    }
    return result;
}
} // namespace

TDay &TDiary::GetDay(TDateTime aDate) {
    return getDay(fDB, aDate);
}

classic::TDay &classic::TDiary::GetDay(TDateTime aDate) {
    return getDay(fDB, aDate);
}

} // namespace maplewick
