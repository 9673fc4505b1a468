#include "model/DateTimeConv.h"

#include <cmath>

namespace maplewick {

QDate ToQDate(TDateTime aDateTime) {
    if (!std::isfinite(aDateTime) || std::fabs(aDateTime) > 1e9)
        return {};
    return QDate::fromJulianDay(static_cast<qint64>(std::trunc(aDateTime)) + kJulianDayOfDayZero);
}

QTime ToQTime(TDateTime aDateTime) {
    if (!std::isfinite(aDateTime))
        return QTime(0, 0);
    double fraction = std::fabs(aDateTime - std::trunc(aDateTime));
    auto ms = static_cast<qint64>(std::llround(fraction * 86400000.0));
    if (ms >= 86400000)
        ms = 86399999;
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms));
}

QDateTime ToQDateTime(TDateTime aDateTime) {
    return QDateTime(ToQDate(aDateTime), ToQTime(aDateTime));
}

TDateTime FromQDate(QDate aDate) {
    return static_cast<double>(aDate.toJulianDay() - kJulianDayOfDayZero);
}

QDate FirstCalendarDay() {
    return QDate(1, 1, 1);
}

QDate LastCalendarDay() {
    return QDate(9999, 12, 31);
}

bool IsCalendarDay(TDateTime aDateTime) {
    const QDate date = ToQDate(aDateTime);
    return date.isValid() && date >= FirstCalendarDay() && date <= LastCalendarDay();
}

TDateTime FromQTime(QTime aTime) {
    return aTime.msecsSinceStartOfDay() / 86400000.0;
}

TDateTime FromQDateTime(const QDateTime &aDateTime) {
    // Before day 0 the integral part is negative while the time of day is
    // still counted away from zero: -1.25 is 29 December 1899, 06:00.
    const TDateTime day = FromQDate(aDateTime.date());
    const TDateTime time = FromQTime(aDateTime.time());
    return day < 0 ? day - time : day + time;
}

} // namespace maplewick
