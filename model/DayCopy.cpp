#include "model/DayCopy.h"

#include "model/DayFields.h"

#include <variant>

namespace maplewick {

namespace {

template <class Entry> void copyEntries(const TOwnedList<Entry> &aFrom, TOwnedList<Entry> &aTo) {
    aTo.reserve(aFrom.size());
    for (const auto &entry : aFrom)
        aTo.push_back(std::make_unique<Entry>(*entry));
}

} // namespace

TDay CopyOfDay(const TDay &aDay) {
    TDay copy(aDay.fDate);
    // The field table holds every plain field the file stores.
    for (const auto &field : DayFields())
        std::visit([&](auto aMember) { copy.*aMember = aDay.*aMember; }, field.member);
    copy.fPicture = aDay.fPicture;
    copy.fLastTaskID = aDay.fLastTaskID;
    copy.fLastConversationID = aDay.fLastConversationID;
    copy.fLastShoppingID = aDay.fLastShoppingID;
    copyEntries(aDay.fTasks, copy.fTasks);
    copyEntries(aDay.fConversations, copy.fConversations);
    copyEntries(aDay.fShoppings, copy.fShoppings);
    return copy;
}

} // namespace maplewick
