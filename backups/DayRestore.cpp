#include "backups/DayRestore.h"

#include "model/DateTimeConv.h"
#include "model/DayCopy.h"

namespace maplewick {

void AssignDay(TDay &aTarget, const TDay &aSource) {
    const TDateTime date = aTarget.fDate;
    aTarget = CopyOfDay(aSource);
    aTarget.fDate = date;
}

TDay &RestoreDay(TDiary &aDiary, QDate aDate, const TDay *aBackupDay) {
    // A new day takes the backup's date-time, which may carry a time of day.
    const bool sameDate = aBackupDay && ToQDate(aBackupDay->fDate) == aDate;
    TDay &day = aDiary.GetDay(sameDate ? aBackupDay->fDate : FromQDate(aDate));
    const TDay empty(day.fDate);
    AssignDay(day, sameDate ? *aBackupDay : empty);
    return day;
}

void RestoreDiary(TDiary &aDiary, const TDiary &aBackup) {
    TOwnedList<TDay> days;
    days.reserve(aBackup.fDB.size());
    for (const auto &day : aBackup.fDB)
        days.push_back(std::make_unique<TDay>(CopyOfDay(*day)));
    aDiary.fDB = std::move(days);
}

const TDay *DayOfDate(const TOwnedList<TDay> &aDays, QDate aDate) {
    for (const auto &day : aDays) {
        if (ToQDate(day->fDate) == aDate)
            return day.get();
    }
    return nullptr;
}

} // namespace maplewick
