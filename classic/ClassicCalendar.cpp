// The date picker's calendar with the diary's marks, by the filled rule over
// the first edition's fields. The day shown counts as its form stands.

#include "classic/UnitMainForm.h"

#include "app/main/FilledDays.h"
#include "calendar/PickerCalendar.h"
#include "model/DateTimeConv.h"
#include "model/MWError.h"

#include <QDateTimeEdit>

namespace maplewick::classic {

void TmainForm::InstallCalendarMarks() {
    InstallMarkedCalendar(
        *DateTimePicker1, [this](QDate aFirst, QDate aLast) { return CalendarMarks(aFirst, aLast); },
        [this] { return ToQDate(fEnvironment.now()); });
}

TDayMarks TmainForm::CalendarMarks(QDate aFirst, QDate aLast) const {
    if (!fDiary)
        return {};
    TDayMarks marks = DayMarksBetween(fDiary->fDB, aFirst, aLast);
    if (!fDay)
        return marks;
    const QDate shown = ToQDate(fDay->fDate);
    if (shown < aFirst || aLast < shown)
        return marks;
    TDay form(fDay->fDate);
    bool filled = true; // a number that is not a number was typed
    try {
        TakeDayFields(fDayControls, form);
        filled = IsDayFilled(form);
    } catch (const TConvertError &) {
    }
    if (filled)
        marks[shown] = {.filled = true, .picture = false};
    else
        marks.erase(shown);
    return marks;
}

} // namespace maplewick::classic
