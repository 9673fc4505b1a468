#pragma once

// The readings of a range as a table, for the table beside each chart and
// the health report: one row per day that holds a reading, one column per
// series; and any table as tab-separated text, as the clipboard takes it.

#include "exchange/DaySelection.h"
#include "model/DayFields.h"

#include <QDate>
#include <QList>
#include <QStringList>

#include <span>
#include <vector>

namespace maplewick {

struct TReadingsRow {
    QDate date;
    std::vector<double> values; // one per column; NaN where the day has no reading
};

// The days of aDays with a reading in at least one of aColumns, in their
// order. A value left out of the charts (not finite, a health 0) is NaN.
std::vector<TReadingsRow> ReadingsRows(const TDaySelection &aDays,
                                       std::span<const TDayField<TDay> *const> aColumns);

// A cell as the table shows it: the date in the locale's short format, a
// reading as the number fields write it, nothing for NaN.
QString ReadingsDateText(QDate aDate);
QString ReadingText(double aValue);

// The lines joined by line feeds, their cells by tabs; a tab or line break
// inside a cell becomes a blank, so every line stays one row.
QString TabSeparated(const QList<QStringList> &aLines);

} // namespace maplewick
