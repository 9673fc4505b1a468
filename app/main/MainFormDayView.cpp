// The day view: the current day into the controls (GetData), the controls
// back into the day (SetData), and the switch to another date.

#include "app/main/UnitMainForm.h"

#include "common/BusyGuard.h"
#include "model/DateTimeConv.h"
#include "utils/mwDateUtils.h"

#include <QDateTimeEdit>
#include <QLabel>

namespace maplewick {

void TmainForm::GetData() {
    LabelDayOfWeek->setText(TMWDateUtils::WeekdayName(fDay->fDate));
    // The field table is in the order the day is shown: texts, the readings
    // of morning, afternoon and evening, health condition, weather, thoughts.
    ShowDayFields(fFieldControls, *fDay);
    ShowDayPicture();

    if (fDay->fTasks.empty()) {
        fTask = nullptr;
        EnableTaskControls(false);
    } else {
        fTask = fDay->fTasks.front().get();
        GetTaskData();
        EnableTaskControls(true);
    }
    FillListViewTasks();
    if (fTask)
        SelectTaskInListView();

    if (fDay->fConversations.empty()) {
        fConversation = nullptr;
        EnableConversationControls(false);
    } else {
        fConversation = fDay->fConversations.front().get();
        GetConversationData();
        EnableConversationControls(true);
    }
    FillListViewConversations();
    if (fConversation)
        SelectConversationInListView();

    if (fDay->fShoppings.empty()) {
        fShopping = nullptr;
        EnableShoppingControls(false);
    } else {
        fShopping = fDay->fShoppings.front().get();
        GetShoppingData();
        EnableShoppingControls(true);
    }
    FillListViewShoppings();
    if (fShopping)
        SelectShoppingInListView();

    UpdateHealthChart();
    UpdateWeatherChart();
}

void TmainForm::SetData() {
    // A field that is not a number stops here: the fields before it are
    // taken, the ones after it, the picture and the entries are not.
    TakeDayFields(fFieldControls, *fDay);
    TakePictureIntoDay();
    SetTaskData();
    SetConversationData();
    SetShoppingData();
}

void TmainForm::DateTimePicker1Change(QObject *) {
    const TBusyGuard guard(fBusy, true);
    if (!guard.entered())
        return;
    // The commit; its charts are rebuilt by showing the other day, or here
    // when the day stays.
    TakeFormIntoDay();
    TDay &day = fDiary->GetDay(FromQDateTime(DateTimePicker1->dateTime()));
    if (!SameDay(day.fDate, fDay->fDate)) {
        fDay = &day;
        GetData();
    } else {
        UpdateHealthChart();
        UpdateWeatherChart();
    }
}

} // namespace maplewick
