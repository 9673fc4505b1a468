#include "document/ChangedDays.h"

#include <algorithm>

namespace maplewick {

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

} // namespace maplewick
