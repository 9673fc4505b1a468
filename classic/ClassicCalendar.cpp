// The date picker's calendar with the diary's marks, by the filled rule over
// the first edition's fields. The day shown counts as its form stands.

#include "classic/UnitMainForm.h"

#include "calendar/PickerCalendar.h"
#include "model/DateTimeConv.h"
#include "model/FilledDays.h"
#include "model/MWError.h"

#include <QDateTimeEdit>

namespace maplewick::classic {

void TmainForm::InstallCalendarMarks() {
    InstallMarkedCalendar(
        *DateTimePicker1, [this](QDate aFirst, QDate aLast) { return CalendarMarks(aFirst, aLast); },
        [this] { return ToQDate(fEnvironment.now()); });
}

TDayMarks TmainForm::CalendarMarks(QDate aFirst, QDate aLast) const {
    const TDiary *diary = Diary();
    if (!diary)
        return {};
    return WindowDayMarks<TDay>(diary->fDB, fDay, aFirst, aLast, [this] {
        // The form's fields into a scratch day, judged by the filled rule.
        TDay form(fDay->fDate);
        try {
            TakeDayFields(fDayControls, form);
        } catch (const TConvertError &) {
            return TDayMark{.filled = true, .picture = false}; // a number that is not a number was typed
        }
        return TDayMark{.filled = IsDayFilled(form), .picture = false};
    });
}

} // namespace maplewick::classic
