// The day keys: a day back or on, today and the four filled-day jumps, all
// listed in the Day menu. A day switched by key is the usual date switch.

#include "app/main/UnitMainForm.h"

#include "common/DatePicker.h"
#include "common/DayMenu.h"
#include "model/DateTimeConv.h"

#include <QDateTimeEdit>
#include <QMenuBar>

namespace maplewick {

void TmainForm::BuildDayMenu(QAction *aBefore) {
    const auto command = [this](void (TmainForm::*aHandler)(QObject *)) {
        return [this, aHandler] { Guarded([&] { (this->*aHandler)(DateTimePicker1); }); };
    };
    TDayCommands commands;
    commands.previousDay = command(&TmainForm::MenuItemPreviousDayClick);
    commands.nextDay = command(&TmainForm::MenuItemNextDayClick);
    commands.today = command(&TmainForm::MenuItemTodayClick);
    // The same commands as the four buttons, with their rules.
    commands.previousFilledDay = command(&TmainForm::ButtonGoToPreviousFilledDayClick);
    commands.nextFilledDay = command(&TmainForm::ButtonGoToNextFilledDayClick);
    commands.firstFilledDay = command(&TmainForm::ButtonGoToFirstFilledDayClick);
    commands.lastFilledDay = command(&TmainForm::ButtonGoToLastFilledDayClick);
    AddDayMenu(*menuBar(), aBefore, commands);
}

void TmainForm::MenuItemPreviousDayClick(QObject *) {
    SwitchToDate(ToQDate(fDay->fDate).addDays(-1));
}

void TmainForm::MenuItemNextDayClick(QObject *) {
    SwitchToDate(ToQDate(fDay->fDate).addDays(1));
}

void TmainForm::MenuItemTodayClick(QObject *) {
    SwitchToDate(ToQDate(fEnvironment.now()));
}

void TmainForm::SwitchToDate(QDate aDate) {
    // Counted from the current day, which is not the picker's date after an
    // abandoned switch.
    if (!fBusy && fDay && ShowDateQuietly(*DateTimePicker1, aDate))
        DateTimePicker1Change(DateTimePicker1);
}

void TmainForm::DateTimePicker1Picked() {
    if (fDay && DateTimePicker1->date() != ToQDate(fDay->fDate))
        DateTimePicker1Change(DateTimePicker1);
}

} // namespace maplewick
