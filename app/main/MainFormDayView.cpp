// The day view: the current day into the controls (GetData), the controls
// back into the day (SetData), the two charts over the days up to it, and the
// switch to another date.

#include "app/main/UnitMainForm.h"

#include "app/picture/HealthChartPage.h"
#include "app/picture/WeatherChartPage.h"
#include "common/BusyGuard.h"
#include "model/DateTimeConv.h"
#include "utils/mwDateUtils.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>

namespace maplewick {

void TmainForm::GetData() {
    ShowDayTemplate();
    LabelDayOfWeek->setText(TMWDateUtils::WeekdayName(fDay->fDate));
    for (TDayPart *part : fDayParts)
        part->ShowDay(*fDay);
    UpdateHealthChart();
    UpdateWeatherChart();
    SearchDaysMayHaveChanged();
    ShowWritingStreak();
}

void TmainForm::SetData() {
    // A field that is not a number stops here: the fields before it are
    // taken, the ones after it, the picture and the entries are not.
    for (TDayPart *part : fDayParts)
        part->TakeIntoDay(*fDay);
}

void TmainForm::UpdateHealthChart() {
    fHealthChartPage->UpdateHealthChart();
}

void TmainForm::UpdateWeatherChart() {
    fWeatherChartPage->UpdateWeatherChart();
}

void TmainForm::SelectFirstHealthValue() {
    fHealthChartPage->ComboBoxHealthValue().setCurrentIndex(0);
}

void TmainForm::DateTimePicker1Change(QObject *) {
    const TBusyGuard guard(fBusy, true);
    if (!guard.Entered())
        return;
    // The commit; its charts are rebuilt by showing the other day, or here
    // when the day stays.
    TakeFormIntoDay();
    TDay &day = fDocument.DayOf(FromQDateTime(DateTimePicker1->dateTime()));
    if (!SameDay(day.fDate, fDay->fDate)) {
        fDay = &day;
        GetData();
    } else {
        UpdateHealthChart();
        UpdateWeatherChart();
    }
}

} // namespace maplewick
