// The day keys of Maplewick Classic: a day back or on and today, listed in
// the Day menu. A day switched by key is the usual date switch.

#include "classic/UnitMainForm.h"

#include "common/ApplicationTitle.h"
#include "common/DatePicker.h"
#include "common/DayMenu.h"
#include "common/ErrorHandler.h"
#include "model/DateTimeConv.h"

#include <QDateTimeEdit>
#include <QMenu>
#include <QMenuBar>

namespace maplewick::classic {

void TmainForm::BuildDayMenu() {
    const auto command = [this](void (TmainForm::*aOperation)()) {
        return [this, aOperation] { RunGuarded(this, kApplicationTitle, [&] { (this->*aOperation)(); }); };
    };
    TDayCommands commands;
    commands.previousDay = command(&TmainForm::MenuItemPreviousDayClick);
    commands.nextDay = command(&TmainForm::MenuItemNextDayClick);
    commands.today = command(&TmainForm::MenuItemTodayClick);
    const auto *exportMenu = menuBar()->findChild<QMenu *>(QStringLiteral("MeinMenuExport"));
    AddDayMenu(*menuBar(), exportMenu ? exportMenu->menuAction() : nullptr, commands);
}

void TmainForm::MenuItemPreviousDayClick() {
    if (fDay)
        SwitchToDate(ToQDate(fDay->fDate).addDays(-1));
}

void TmainForm::MenuItemNextDayClick() {
    if (fDay)
        SwitchToDate(ToQDate(fDay->fDate).addDays(1));
}

void TmainForm::MenuItemTodayClick() {
    SwitchToDate(ToQDate(fEnvironment.now()));
}

void TmainForm::SwitchToDate(QDate aDate) {
    // Counted from the current day, which is not the picker's date after an
    // abandoned switch.
    if (!fBusy && fDay && ShowDateQuietly(*DateTimePicker1, aDate))
        DateTimePicker1Change();
}

void TmainForm::DateTimePicker1Picked() {
    if (fDay && DateTimePicker1->date() != ToQDate(fDay->fDate))
        DateTimePicker1Change();
}

} // namespace maplewick::classic
