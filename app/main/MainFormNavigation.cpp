// The four buttons that jump to the first, previous, next or last day that
// holds something.

#include "app/main/UnitMainForm.h"

#include "common/BusyGuard.h"
#include "model/FilledDays.h"

namespace maplewick {

template <class Search> void TmainForm::GoToFilledDay(Search &&aSearch) {
    const TBusyGuard guard(fBusy, true);
    if (!guard.Entered())
        return;
    // Edits of the day shown count in the search. The day is shown again
    // below, which rebuilds the charts, so the commit leaves them.
    TakeFormIntoDay();
    // A template nobody touched is no filled day.
    LeaveTemplateDay();
    if (fDocument.Diary()->fDB.empty())
        return;
    SortDays(fDocument.Diary()->fDB);
    TDay *found = aSearch(fDocument.Diary()->fDB);
    SetDayShown(found ? *found : *fDay);
}

void TmainForm::ButtonGoToFirstFilledDayClick(QObject *) {
    GoToFilledDay([](const TOwnedList<TDay> &aDays) { return FirstFilledDay(aDays); });
}

void TmainForm::ButtonGoToPreviousFilledDayClick(QObject *) {
    GoToFilledDay([this](const TOwnedList<TDay> &aDays) { return PreviousFilledDay(aDays, *fDay); });
}

void TmainForm::ButtonGoToNextFilledDayClick(QObject *) {
    GoToFilledDay([this](const TOwnedList<TDay> &aDays) { return NextFilledDay(aDays, *fDay); });
}

void TmainForm::ButtonGoToLastFilledDayClick(QObject *) {
    GoToFilledDay([](const TOwnedList<TDay> &aDays) { return LastFilledDay(aDays); });
}

} // namespace maplewick
