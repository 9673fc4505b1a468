#include "undo/DaysBefore.h"

#include "model/DateTimeConv.h"
#include "model/DayCopy.h"

#include <algorithm>

namespace maplewick {

TDaysBefore::TDaysBefore(const TDiary &aDiary, const std::vector<QDate> &aDates) {
    for (const QDate date : aDates) {
        if (std::ranges::any_of(fDays, [date](const TKept &aKept) { return aKept.date == date; }))
            continue;
        const auto held = std::ranges::find_if(
            aDiary.fDB, [date](const auto &aDay) { return ToQDate(aDay->fDate) == date; });
        fDays.push_back(
            {.date = date,
             .day = held == aDiary.fDB.end() ? nullptr : std::make_unique<TDay>(CopyOfDay(**held))});
    }
}

TDaysBefore TDaysBefore::Whole(const TDiary &aDiary) {
    TDaysBefore kept;
    kept.fWhole = true;
    kept.fDays.reserve(aDiary.fDB.size());
    for (const auto &day : aDiary.fDB)
        kept.fDays.push_back({.date = ToQDate(day->fDate), .day = std::make_unique<TDay>(CopyOfDay(*day))});
    return kept;
}

} // namespace maplewick
