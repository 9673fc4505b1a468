#pragma once

// The fields of the three entry records in file order, shared by the reader
// and the writer, and the three entry blocks of a day.

#include "model/DiaryVersions.h"
#include "model/UnitDiary.h"

#include <array>
#include <tuple>

namespace maplewick {

template <class Entry> struct TEntryRecord;

template <> struct TEntryRecord<TTask> {
    static constexpr auto members =
        std::tuple{&TTask::fID, &TTask::fFromTime, &TTask::fToTime, &TTask::fTask, &TTask::fNotes};
    static constexpr std::array<const char *, 5> names{"fID", "fFromTime", "fToTime", "fTask", "fNotes"};
};
template <> struct TEntryRecord<TConversation> {
    static constexpr auto members =
        std::tuple{&TConversation::fID, &TConversation::fFromTime, &TConversation::fToTime,
                   &TConversation::fTitle, &TConversation::fConversation};
    static constexpr std::array<const char *, 5> names{"fID", "fFromTime", "fToTime", "fTitle",
                                                       "fConversation"};
};
template <> struct TEntryRecord<TShopping> {
    static constexpr auto members =
        std::tuple{&TShopping::fID,   &TShopping::fFromTime,     &TShopping::fToTime,
                   &TShopping::fShop, &TShopping::fShoppingList, &TShopping::fTotalPurchaseAmount};
    static constexpr std::array<const char *, 6> names{"fID",   "fFromTime",     "fToTime",
                                                       "fShop", "fShoppingList", "fTotalPurchaseAmount"};
};

// Calls aVisit(field) for every field of an entry in file order.
template <class Entry, class Visit> bool ForEachEntryField(Entry &aEntry, Visit &&aVisit) {
    return std::apply([&](auto... member) { return (aVisit(aEntry.*member) && ...); },
                      TEntryRecord<std::remove_const_t<Entry>>::members);
}

// Calls aVisit(counter, list, counterIs32) for each entry block
// of the day in file order: tasks, conversations, shopping trips.
template <class Day, class Visit> bool ForEachEntryBlock(Day &aDay, int aVersion, Visit &&aVisit) {
    if (aVersion >= kVersionTaskEntries && !aVisit(aDay.fLastTaskID, aDay.fTasks, false))
        return false;
    if (aVersion >= kVersionConversations &&
        !aVisit(aDay.fLastConversationID, aDay.fConversations, aVersion < kVersionShopping))
        return false;
    if (aVersion >= kVersionShopping && !aVisit(aDay.fLastShoppingID, aDay.fShoppings, false))
        return false;
    return true;
}

} // namespace maplewick
