#include "UnitDiary.h"

#include "DateTimeConv.h"

#include <algorithm>
#include <cmath>

namespace maplewick {

const QString kDefaultCopyright = QStringLiteral("Maplewick diary file - Copyright (c) Orvalen");

namespace classic {
const QString kDefaultCopyright = QStringLiteral("Maplewick Classic diary file - Copyright (c) Orvalen");
}

bool SameDay(TDateTime a, TDateTime b) { return std::trunc(a) == std::trunc(b); }

bool DayBefore(TDateTime a, TDateTime b) { return !SameDay(a, b) && a < b; }

TDateTime Now() { return FromQDateTime(QDateTime::currentDateTime()); }

TTaskOfTheDay::TTaskOfTheDay() : fStartDateTime(Now()), fEndDateTime(fStartDateTime) {}

template <class Day> void SortDays(OwnedList<Day> &aDays)
{
    std::sort(aDays.begin(), aDays.end(),
              [](const auto &a, const auto &b) { return DayBefore(a->fDate, b->fDate); });
}

template void SortDays<TDay>(OwnedList<TDay> &);
template void SortDays<classic::TDay>(OwnedList<classic::TDay> &);

namespace {
template <class Day> Day &getDay(OwnedList<Day> &aDays, TDateTime aDate)
{
    for (const auto &day : aDays) {
        if (SameDay(day->fDate, aDate))
            return *day;
    }
    auto created = std::make_unique<Day>(aDate);
    Day &result = *created;
    aDays.push_back(std::move(created));
    SortDays(aDays);
    return result;
}
} // namespace

TDay &TDiary::GetDay(TDateTime aDate) { return getDay(fDB, aDate); }

classic::TDay &classic::TDiary::GetDay(TDateTime aDate) { return getDay(fDB, aDate); }

} // namespace maplewick
