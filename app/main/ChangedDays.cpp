#include "app/main/ChangedDays.h"

#include "model/DayFields.h"

#include <algorithm>
#include <variant>

namespace maplewick {

namespace {

template <class Entry> void copyEntries(const TOwnedList<Entry> &aFrom, TOwnedList<Entry> &aTo) {
    aTo.reserve(aFrom.size());
    for (const auto &entry : aFrom)
        aTo.push_back(std::make_unique<Entry>(*entry));
}

} // namespace

void TChangedDays::Note(const TDay &aDay) {
    if (fDays.insert(&aDay).second)
        fOrder.push_back(&aDay);
}

void TChangedDays::NoteRemoved(const TDay &aDay) {
    if (fDays.erase(&aDay) == 0)
        return;
    std::erase(fOrder, &aDay);
    fRemovedDates.push_back(aDay.fDate);
}

void TChangedDays::Clear() {
    fDays.clear();
    fOrder.clear();
    fRemovedDates.clear();
}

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
