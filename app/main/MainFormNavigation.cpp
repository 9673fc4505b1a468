// The four buttons that jump to the first, previous, next or last day that
// holds something.

#include "UnitMainForm.h"

#include "BusyGuard.h"
#include "FilledDays.h"

#include <algorithm>

namespace maplewick {

template <class Search> void TmainForm::GoToFilledDay(Search &&aSearch) {
    const TBusyGuard guard(fBusy, true);
    if (!guard.entered())
        return;
    // Edits of the day shown count in the search.
    CatchEmptyNumberFieldsOnExit(nullptr);
    if (fDiary->fDB.empty())
        return;
    // A list in date order already is left as it is: the sort would keep it
    // (days of one date may end in either order).
    auto &days = fDiary->fDB;
    if (!std::is_sorted(days.begin(), days.end(),
                        [](const auto &a, const auto &b) { return DayBefore(a->fDate, b->fDate); }))
        SortDays(days);
    TDay *found = aSearch(fDiary->fDB);
    SetDayShown(found ? *found : *fDay);
}

void TmainForm::ButtonGoToFirstFilledDayClick(QObject *) {
    GoToFilledDay([](const OwnedList<TDay> &aDays) { return FirstFilledDay(aDays); });
}

void TmainForm::ButtonGoToPreviousFilledDayClick(QObject *) {
    GoToFilledDay([this](const OwnedList<TDay> &aDays) { return PreviousFilledDay(aDays, *fDay); });
}

void TmainForm::ButtonGoToNextFilledDayClick(QObject *) {
    GoToFilledDay([this](const OwnedList<TDay> &aDays) { return NextFilledDay(aDays, *fDay); });
}

void TmainForm::ButtonGoToLastFilledDayClick(QObject *) {
    GoToFilledDay([](const OwnedList<TDay> &aDays) { return LastFilledDay(aDays); });
}

} // namespace maplewick
