#pragma once

// The ranges of days the charts show: the last 7 days, the last 30 days (the
// current day and the 30 before it), 3 months, a year, all days, or a range
// of the user's; one range back or forth from there; and how the date axis
// labels a range of that length.

#include "model/UnitDiary.h"

#include <QDate>
#include <QLocale>
#include <QString>

#include <optional>

namespace maplewick {

// In the order of the range choice.
enum class TChartRange { Last7Days, Last30Days, Last3Months, LastYear, AllDays, Custom };

// From and To, both included.
struct TDateSpan {
    QDate from;
    QDate to;
    qint64 Days() const { return from.daysTo(to) + 1; }
    bool operator==(const TDateSpan &) const = default;
};

// The range of aRange that ends on aEnd: 7 days, 31 days (the day and the
// 30 before it), 3 calendar months or a calendar year back from the day
// after aEnd (so that a range ending on a month's last day holds whole
// months). AllDays and Custom have no length of their own: the day alone.
TDateSpan RangeEndingOn(TChartRange aRange, QDate aEnd);

// aSpan moved by aSteps whole ranges (back when negative): each step back
// ends the day before the range's first day, each step forth starts the day
// after its last; a custom range moves by its own number of days, all days
// not at all. Dates stop at the calendar's ends.
TDateSpan ShiftedRange(TChartRange aRange, TDateSpan aSpan, int aSteps);

// The first and last calendar day that the diary holds a day for; nothing
// for a diary without days.
std::optional<TDateSpan> DiarySpan(const TDiary &aDiary);

// What the date axis marks for a range of aDays days.
enum class TAxisUnit { Days, Weeks, Months, Years };
TAxisUnit AxisUnitFor(qint64 aDays);

// The date format of the axis's labels: days and weeks as the locale's
// short date without its year ("d MMM" in the C locale, "M/d" in American
// English, "dd.MM." in German), months as "MMM yyyy", years as "yyyy".
QString AxisDateFormat(TAxisUnit aUnit, const QLocale &aLocale = QLocale());

} // namespace maplewick
