// The date picker's calendar with the diary's marks. The day shown counts as
// its form stands, so a day that was just typed into is marked before any
// commit.

#include "app/main/UnitMainForm.h"

#include "app/picture/ImageOfTheDay.h"
#include "app/picture/PicturePage.h"
#include "calendar/PickerCalendar.h"
#include "model/DateTimeConv.h"
#include "model/FilledDays.h"
#include "model/MWError.h"

#include <QDateTimeEdit>

namespace maplewick {

void TmainForm::InstallCalendarMarks() {
    InstallMarkedCalendar(
        *DateTimePicker1, [this](QDate aFirst, QDate aLast) { return CalendarMarks(aFirst, aLast); },
        [this] { return ToQDate(fEnvironment.now()); });
}

TDayMarks TmainForm::CalendarMarks(QDate aFirst, QDate aLast) {
    if (!Diary())
        return {};
    return WindowDayMarks<TDay>(Diary()->fDB, fDay, aFirst, aLast, [this] { return ShownDayMark(); });
}

TDayMark TmainForm::ShownDayMark() {
    TDayMark mark;
    if (ShowsUntouchedTemplate())
        return mark;
    mark.picture = fPicturePage->ImageOfTheDay().HasPicture();
    // The form's fields into a scratch day, so the filled rule is the one
    // Save and the buttons use.
    TDay shown(fDay->fDate);
    try {
        fDayFields.TakeIntoDay(shown);
        mark.filled = IsDayFilled(shown);
    } catch (const TConvertError &) {
        mark.filled = true; // something that is not a number was typed
    }
    // Entries reach the day at once.
    mark.filled = mark.filled || mark.picture || !fDay->fTasks.empty() || !fDay->fConversations.empty() ||
                  !fDay->fShoppings.empty();
    return mark;
}

} // namespace maplewick
