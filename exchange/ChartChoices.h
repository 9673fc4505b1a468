#pragma once

// What the two charts can plot: the choices of their combo boxes, each tied
// to rows of the day-field table, and the points of one field over a day
// selection. No widgets here, so the tables and the points test on their own.

#include "exchange/DaySelection.h"
#include "model/DayFields.h"

#include <QList>
#include <QPointF>
#include <QString>

#include <array>
#include <span>

namespace maplewick {

// A choice of ComboBoxHealthValue: one reading, at each time of day.
struct THealthValue {
    QString item;                                  // the combo box text, e.g. "Pulse"
    std::array<const TDayField<TDay> *, 3> fields; // morning, afternoon, evening
};

// A choice of ComboBoxWeatherValue: one weather reading.
struct TWeatherValue {
    QString item; // the combo box text, e.g. "Temperature evening " (sic)
    const TDayField<TDay> *field;
};

// The number readings of the health page in their order there: their captions
// without the colon are the items.
std::span<const THealthValue> HealthValues();
std::span<const TWeatherValue> WeatherValues();

// The chart title of a choice: "Health value: Pulse", "Weather value: UV Index"
// (an item's trailing blank is not part of it).
QString HealthTitle(const THealthValue &aValue);
QString WeatherTitle(const TWeatherValue &aValue);

// A number field of a day as a double (integers exactly); flags and texts
// are not plotted and give NaN.
double FieldNumber(const TDay &aDay, const TDayField<TDay> &aField);

// The x value of a day on a date axis: its stored date-time (time of day
// included) as milliseconds since the epoch, local time.
qreal ChartTime(const TDay &aDay);

// One point per day of aDays, in their order: (ChartTime, FieldNumber); a
// value that is not finite (a file can store NaN) has no point, nor has a 0
// that stands for "not read" (ZeroMeansNotRead: a health reading's; a
// weather value of 0 is plotted). The line joins the points around a day
// left out.
QList<QPointF> ChartPoints(const TDaySelection &aDays, const TDayField<TDay> &aField);

} // namespace maplewick
