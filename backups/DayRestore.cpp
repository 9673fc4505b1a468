#include "backups/DayRestore.h"

#include "model/DateTimeConv.h"
#include "model/DayFields.h"

namespace maplewick {
namespace {

template <class Entry> OwnedList<Entry> copies(const OwnedList<Entry> &aEntries) {
    OwnedList<Entry> result;
    result.reserve(aEntries.size());
    for (const auto &entry : aEntries)
        result.push_back(std::make_unique<Entry>(*entry));
    return result;
}

} // namespace

void AssignDay(TDay &aTarget, const TDay &aSource) {
    for (const TDayField<TDay> &field : DayFields())
        std::visit([&](auto aMember) { aTarget.*aMember = aSource.*aMember; }, field.member);
    aTarget.fPicture = aSource.fPicture;
    aTarget.fLastTaskID = aSource.fLastTaskID;
    aTarget.fTasks = copies(aSource.fTasks);
    aTarget.fLastConversationID = aSource.fLastConversationID;
    aTarget.fConversations = copies(aSource.fConversations);
    aTarget.fLastShoppingID = aSource.fLastShoppingID;
    aTarget.fShoppings = copies(aSource.fShoppings);
}

TDay &RestoreDay(TDiary &aDiary, QDate aDate, const TDay *aBackupDay) {
    // A new day takes the backup's date-time, which may carry a time of day.
    const bool sameDate = aBackupDay && ToQDate(aBackupDay->fDate) == aDate;
    TDay &day = aDiary.GetDay(sameDate ? aBackupDay->fDate : FromQDate(aDate));
    const TDay empty(day.fDate);
    AssignDay(day, aBackupDay ? *aBackupDay : empty);
    return day;
}

void RestoreDiary(TDiary &aDiary, const TDiary &aBackup) {
    OwnedList<TDay> days;
    days.reserve(aBackup.fDB.size());
    for (const auto &day : aBackup.fDB) {
        days.push_back(std::make_unique<TDay>(day->fDate));
        AssignDay(*days.back(), *day);
    }
    aDiary.fDB = std::move(days);
}

const TDay *DayOfDate(const OwnedList<TDay> &aDays, QDate aDate) {
    for (const auto &day : aDays) {
        if (ToQDate(day->fDate) == aDate)
            return day.get();
    }
    return nullptr;
}

} // namespace maplewick
