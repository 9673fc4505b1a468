#pragma once

// What both windows' date pickers share: a calendar popup, four-digit years
// in every locale, every date from the year 1 on, and a way to hear a date
// picked again although the picker already shows it.

#include <QDate>
#include <QString>

#include <functional>

class QDateTimeEdit;

namespace maplewick {

// The locale's short date format with the year in full ("M/d/yy" becomes
// "M/d/yyyy"), so that a year is never shortened to two digits.
QString FourDigitYearFormat(const QString &aFormat);

// Calendar popup, the default locale's short format with four-digit years,
// the range from 1 January of the year 1, and a typed date counted once it
// is complete (Enter or leaving the picker), not at every digit.
void SetUpDatePicker(QDateTimeEdit &aPicker);

// Shows aDate in the picker without raising its change signal, for a date
// switch the caller runs itself (the signal would stay silent when the
// picker already shows aDate, as it does after an abandoned switch); false,
// and nothing shown, for a date outside the picker's range.
bool ShowDateQuietly(QDateTimeEdit &aPicker, QDate aDate);

// Runs aPicked when the user picks in the calendar popup the date the
// picker shows, which changes nothing and so raises no change signal: a date
// switch that was abandoned (a field of the day shown could not be taken)
// leaves the new date shown, and picking it again has to be heard.
void OnDatePicked(QDateTimeEdit &aPicker, std::function<void()> aPicked);

} // namespace maplewick
