#include "calendar/DayMarks.h"

#include "app/main/FilledDays.h"
#include "model/DateTimeConv.h"

namespace maplewick {

namespace {

bool hasPicture(const TDay &aDay) {
    return !aDay.fPicture.isEmpty();
}

bool hasPicture(const classic::TDay &) {
    return false;
}

template <class Day> TDayMarks marksBetween(const TOwnedList<Day> &aDays, QDate aFirst, QDate aLast) {
    TDayMarks marks;
    for (const auto &day : aDays) {
        const QDate date = ToQDate(day->fDate);
        if (date < aFirst || aLast < date || !IsDayFilled(*day))
            continue;
        TDayMark &mark = marks[date];
        mark.filled = true;
        mark.picture = mark.picture || hasPicture(*day);
    }
    return marks;
}

} // namespace

TDayMarks DayMarksBetween(const TOwnedList<TDay> &aDays, QDate aFirst, QDate aLast) {
    return marksBetween(aDays, aFirst, aLast);
}

TDayMarks DayMarksBetween(const TOwnedList<classic::TDay> &aDays, QDate aFirst, QDate aLast) {
    return marksBetween(aDays, aFirst, aLast);
}

} // namespace maplewick
